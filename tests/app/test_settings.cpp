/*
 * Tests how application and folder-view settings are loaded from, and saved to, a registry that is
 * kept in a SQLite file inside the test environment. Most tests start from defaults() or a fresh
 * FolderViewSettings, write raw values through the Registry calls, then run loadAppSettings or
 * loadViewSettings and check which stored values were taken and which defaults survived. The cases
 * cover an empty registry, the order and types of a first save, round trips, names derived from
 * loaded paths, values of the wrong size or out of range, the numbered user paths, the padded
 * program path and a registry file that cannot be opened.
 */
#include "app/systemfolders.h"
#include "common/appsettings.h"
#include "common/viewsettings.h"
#include "platform/registry.h"
#include "testsupport/testenvironment.h"

#include <QTest>

#include <sqlite3.h>

namespace {

const QString settingsKey = "Software\\Marrowby\\Tolvane+\\Settings";

// The application defaults with their default paths filled in, as loading expects to start from.
AppSettings defaults() {
    AppSettings settings;
    setDefaultPaths(settings);
    return settings;
}

// The value names in the order they were first written.
QStringList writeOrder(const QString& file) {
    // Empty when the file or table cannot be read, since no step's result is checked.
    QStringList names;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The rowid order is insertion order, so the list shows which value each save wrote first.
    sqlite3_prepare_v2(db, "SELECT name FROM vals ORDER BY rowid", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

RegKey settingsOf(Registry& registry) {
    // Creates the settings key when it is missing, so tests can write to it before any save.
    return *registry.createKey(RegRoot::CurrentUser, settingsKey);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void freshUserGetsDefaults();
    void firstSaveWritesEveryValueInOrder();
    void valuesRoundTrip();
    void derivedNamesFollowLoadedPaths();
    void oversizedValuesAreRejected_data();
    void oversizedValuesAreRejected();
    void shortNumbersReplaceTheStartOfTheField();
    void sizesAreClampedToTheScreen_data();
    void sizesAreClampedToTheScreen();
    void listViewOfAnyOtherSizeIsIgnored_data();
    void listViewOfAnyOtherSizeIsIgnored();
    void userPathsFollowTheCount();
    void programPathIsPadded();
    void unusableRegistryKeepsDefaults();
};

void TestSettings::freshUserGetsDefaults() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    AppSettings settings = defaults();
    // An empty registry has nothing to load, so every field must keep its default.
    loadAppSettings(registry, settings);
    QCOMPARE(settings.TreeViewWidth, 200);
    QCOMPARE(settings.ShowStatusWnd, 1);
    QCOMPARE(settings.FontSize, 12);
    QCOMPARE(settings.FavoritesPath, QString("\\Windows\\Favorites"));
    QCOMPARE(settings.SendAppPath, QString("\\Windows\\SendTo"));
    QCOMPARE(settings.MyDocumentsName, QString("My Documents"));
    QCOMPARE(settings.StartMenuName, QString("Start Menu"));
    QCOMPARE(settings.NetworkName, QString("Network"));
    QCOMPARE(settings.WindowsFolder, QString("\\Windows"));

    FolderViewSettings view;
    loadViewSettings(registry, view);
    // The whole list-view block must equal a default one byte for byte, not just the fields
    // checked below.
    QCOMPARE(view.view.toBytes(), ViewSettings().toBytes());
    QCOMPARE(view.view.ViewStyle, 1);
    QCOMPARE(view.view.NameWidth, 145);
    QCOMPARE(view.view.ArchiveFormat, 2);
    QCOMPARE(view.icons.RomIcons, 1);
    QCOMPARE(view.compressFolder, QString("\\Temp"));
    QCOMPARE(view.NoExtShortcut, 1u);
    QVERIFY(view.userPaths.isEmpty());
}

void TestSettings::firstSaveWritesEveryValueInOrder() {
    TestEnvironment env;
    {
        Registry registry(env.registryFile());
        saveAppSettings(registry, defaults());
        // The registry is closed at the end of this block, before the file is read directly.
        saveViewSettings(registry, FolderViewSettings());
    }
    QCOMPARE(writeOrder(env.registryFile()),
             QStringList({"TreeViewWidth",    "TreeViewHeight", "ShowStatusWnd",  "ShowFolder",
                          "ViewSide",         "DragDrop",       "CheckQAdd",      "OverLapped",
                          "ContextMenu",      "FontChange",     "FontSize",       "FontName",
                          "FavoritesPath",    "DesktopPath",    "StartMenuPath",  "MyDocumentPath",
                          "NetworkPath",      "SendAppPath",    "ListView",       "FileImageList",
                          "OpenPthInfoCount", "LastFolder",     "CompressFolder", "TimeStump",
                          "HideFolder",       "NoExtShortcut"}));

    Registry registry(env.registryFile());
    const RegKey key = settingsOf(registry);
    const struct {
        const char* name;
        uint type;
        uint size;
    } expected[] = {
        {"TreeViewWidth", REG_DWORD, 4},
        {"FontSize", REG_DWORD, 4},
        {"FontName", REG_SZ, 2},
        {"NetworkPath", REG_SZ, 18},
        {"ListView", REG_BINARY, 88},
        {"FileImageList", REG_BINARY, 12},
        {"OpenPthInfoCount", REG_BINARY, 4},
        {"LastFolder", REG_SZ, 2},
        {"TimeStump", REG_BINARY, 4},
    };
    for (const auto& value : expected) {
        // 520 bytes is the largest read allowed here, enough for every expected size.
        const RegRead read = registry.readValue(key, value.name, 520);
        QVERIFY2(read.ok(), value.name);
        QCOMPARE(read.type, value.type);
        QCOMPARE(read.size, value.size);
    }
}

void TestSettings::valuesRoundTrip() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    AppSettings app = defaults();
    app.TreeViewWidth = 321;
    app.ViewSide = 0;
    app.FontName = "DejaVu Sans";
    app.MyDocumentPath = "\\Docs";
    saveAppSettings(registry, app);
    FolderViewSettings view;
    view.view.SortKey = 3;
    view.view.SortAscending = 0;
    view.view.ModifiedWidth = 130;
    // Even a reserved field must survive, since the blocks are compared whole below.
    view.view.Reserved = 77;
    view.icons.GenericIcons = 1;
    view.userPaths = QStringList({"\\a", "\\b"});
    view.lastFolder = "\\a";
    view.TimeStump = 1;
    saveViewSettings(registry, view);

    AppSettings loaded = defaults();
    loadAppSettings(registry, loaded);
    QCOMPARE(loaded.TreeViewWidth, 321);
    QCOMPARE(loaded.ViewSide, 0);
    QCOMPARE(loaded.FontName, QString("DejaVu Sans"));
    QCOMPARE(loaded.MyDocumentPath, QString("\\Docs"));
    FolderViewSettings loadedView;
    loadViewSettings(registry, loadedView);
    QCOMPARE(loadedView.view.toBytes(), view.view.toBytes());
    QCOMPARE(loadedView.icons.GenericIcons, 1);
    QCOMPARE(loadedView.userPaths, view.userPaths);
    QCOMPARE(loadedView.lastFolder, QString("\\a"));
    QCOMPARE(loadedView.TimeStump, 1u);
}

void TestSettings::derivedNamesFollowLoadedPaths() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const RegKey key = settingsOf(registry);
    registry.writeString(key, "MyDocumentPath", "\\Data\\Papers");
    registry.writeString(key, "StartMenuPath", "\\Programs\\Menu");
    AppSettings settings = defaults();
    loadAppSettings(registry, settings);
    // The name is the last component of the loaded path: "\Data\Papers" gives "Papers".
    QCOMPARE(settings.MyDocumentsName, QString("Papers"));
    // The start menu's name is only taken again together with "SendAppPath".
    QCOMPARE(settings.StartMenuName, QString("Start Menu"));

    registry.writeString(key, "SendAppPath", "\\Send");
    registry.writeString(key, "NetworkPath", "\\Net\\Shares");
    loadAppSettings(registry, settings);
    QCOMPARE(settings.StartMenuName, QString("Menu"));
    // A stored NetworkPath does not change the network name.
    QCOMPARE(settings.NetworkName, QString("Network"));

    registry.writeString(key, "MyDocumentPath", "");
    loadAppSettings(registry, settings);
    // An empty stored path is loaded as empty, but the name derived earlier stays as it was.
    QCOMPARE(settings.MyDocumentPath, QString(""));
    QCOMPARE(settings.MyDocumentsName, QString("Papers"));
}

void TestSettings::oversizedValuesAreRejected_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    // A number stored in 8 bytes is too long for its 4-byte field and is ignored.
    QTest::newRow("number in 8 bytes") << "TreeViewWidth" << QByteArray(8, '\x01');
    QTest::newRow("font name of 128 characters")
        << "FontName" << Registry::encodeString(QString(128, 'f'));
    QTest::newRow("path of 260 characters")
        << "DesktopPath" << Registry::encodeString(QString(260, 'p'));
    // A value longer than the 520-byte buffer the test reads with must be rejected too.
    QTest::newRow("path beyond the read buffer")
        << "SendAppPath" << Registry::encodeString(QString(400, 'p'));
}

void TestSettings::oversizedValuesAreRejected() {
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    TestEnvironment env;
    Registry registry(env.registryFile());
    // TreeViewWidth is written as a number; each other row is written as a string.
    registry.writeValue(settingsOf(registry), name, name == "TreeViewWidth" ? REG_DWORD : REG_SZ,
                        data);
    AppSettings settings = defaults();
    loadAppSettings(registry, settings);
    // Each oversized value leaves every field at its default, the empty font name included.
    QCOMPARE(settings.TreeViewWidth, 200);
    QCOMPARE(settings.FontName, QString());
    QCOMPARE(settings.DesktopPath, QString("\\Windows\\Desktop"));
    QCOMPARE(settings.SendAppPath, QString("\\Windows\\SendTo"));
    // The longest that fits is taken.
    registry.writeString(settingsOf(registry), "FontName", QString(127, 'f'));
    loadAppSettings(registry, settings);
    QCOMPARE(settings.FontName, QString(127, 'f'));
}

void TestSettings::shortNumbersReplaceTheStartOfTheField() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const RegKey key = settingsOf(registry);
    // Only the first byte is replaced; the default 200 has zero upper bytes, so the width loads as
    // 0x2c, which is 44.
    registry.writeValue(key, "TreeViewWidth", REG_DWORD, QByteArray("\x2c", 1));
    registry.writeValue(key, "FileImageList", REG_BINARY, Registry::encodeDword(1));
    registry.writeValue(key, "HideFolder", REG_BINARY, QByteArray(5, '\x01'));
    AppSettings settings = defaults();
    loadAppSettings(registry, settings);
    QCOMPARE(settings.TreeViewWidth, 0x2c);
    FolderViewSettings view;
    loadViewSettings(registry, view);
    // The 4 bytes cover only the first field of the 12-byte FileImageList, so RomIcons keeps its
    // default 1.
    QCOMPARE(view.icons.GenericIcons, 1);
    QCOMPARE(view.icons.RomIcons, 1);
    // Five bytes do not fit a 4-byte field, so HideFolder stays 0.
    QCOMPARE(view.HideFolder, 0u);
}

void TestSettings::sizesAreClampedToTheScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::uint32_t>("stored");
    QTest::addColumn<int>("loaded");
    QTest::newRow("width in range") << "TreeViewWidth" << 321u << 321;
    QTest::newRow("width largest") << "TreeViewWidth" << 0x7fffffffu << maxScreenExtent;
    // Read as a signed number, 0x80000000 is the most negative int, raised to 0.
    QTest::newRow("width smallest") << "TreeViewWidth" << 0x80000000u << 0;
    // 0xffffffff reads as -1, raised to 0.
    QTest::newRow("width -1") << "TreeViewWidth" << 0xffffffffu << 0;
    QTest::newRow("height largest") << "TreeViewHeight" << 0x7fffffffu << maxScreenExtent;
    QTest::newRow("height one past") << "TreeViewHeight" << 0x8000u << maxScreenExtent;
    QTest::newRow("font in range") << "FontSize" << 20u << 20;
    QTest::newRow("font largest") << "FontSize" << 0x7fffffffu << maxFontSize;
    // A font size of 0 is raised to the smallest allowed size.
    QTest::newRow("font 0") << "FontSize" << 0u << minFontSize;
    QTest::newRow("font smallest") << "FontSize" << 0x80000000u << minFontSize;
}

// Sizes are computed with; whatever is stored, they stay within what a screen shows.
void TestSettings::sizesAreClampedToTheScreen() {
    QFETCH(QString, name);
    QFETCH(std::uint32_t, stored);
    QFETCH(int, loaded);
    TestEnvironment env;
    Registry registry(env.registryFile());
    // Stored as a REG_DWORD, so the loader sees the full 32-bit pattern of each row.
    registry.writeDword(settingsOf(registry), name, stored);
    AppSettings settings = defaults();
    loadAppSettings(registry, settings);
    const int value = name == "TreeViewWidth"    ? settings.TreeViewWidth
                      : name == "TreeViewHeight" ? settings.TreeViewHeight
                                                 : settings.FontSize;
    QCOMPARE(value, loaded);
}

void TestSettings::listViewOfAnyOtherSizeIsIgnored_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("taken");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("87") << 87 << false;
    QTest::newRow("88") << 88 << true;
    QTest::newRow("89") << 89 << false;
    QTest::newRow("176") << 176 << false;
}

void TestSettings::listViewOfAnyOtherSizeIsIgnored() {
    QFETCH(int, size);
    QFETCH(bool, taken);
    TestEnvironment env;
    Registry registry(env.registryFile());
    // Every byte is 0x03, so each 4-byte field of a block that is taken reads 0x03030303.
    registry.writeValue(settingsOf(registry), "ListView", REG_BINARY, QByteArray(size, '\x03'));
    FolderViewSettings view;
    loadViewSettings(registry, view);
    QCOMPARE(view.view.SortKey, taken ? 0x03030303 : 0);
    // A block of any other size leaves the defaults, such as the name column's 145.
    QCOMPARE(view.view.NameWidth, taken ? 0x03030303 : 145);
}

void TestSettings::userPathsFollowTheCount() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const RegKey key = settingsOf(registry);
    for (int index = 0; index < 12; ++index)
        registry.writeString(key, QString("OpenPthInfo%1").arg(index), QString("\\p%1").arg(index));
    // Removing index 1 leaves a gap, to show that a missing slot is skipped and not stored as
    // empty.
    registry.deleteValue(key, "OpenPthInfo1");
    registry.writeValue(key, "OpenPthInfoCount", REG_BINARY, Registry::encodeDword(3));
    FolderViewSettings view;
    loadViewSettings(registry, view);
    // A count of 3 reads indexes 0 to 2; index 1 is missing, which leaves \p0 and \p2.
    QCOMPARE(view.userPaths, QStringList({"\\p0", "\\p2"}));

    registry.writeValue(key, "OpenPthInfoCount", REG_BINARY, Registry::encodeDword(12));
    loadViewSettings(registry, view);
    QCOMPARE(view.userPaths.size(), 9); // indexes 0..9 without the missing one

    // Saving fewer leaves the stale ones, which the count keeps unread.
    view.userPaths = QStringList({"\\only"});
    saveViewSettings(registry, view);
    // The save wrote only index 0 and the count, so the older values are still stored.
    QVERIFY(registry.readString(key, "OpenPthInfo5", 260));
    FolderViewSettings reloaded;
    loadViewSettings(registry, reloaded);
    // The new count of 1 keeps the stale values from being read back.
    QCOMPARE(reloaded.userPaths, QStringList({"\\only"}));
}

void TestSettings::programPathIsPadded() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    recordProgramPath(registry, "\\usr\\bin\\tolvane");
    const auto key = registry.openKey(RegRoot::CurrentUser, "Software\\Marrowby\\Tolvane+");
    const RegRead read = registry.readValue(*key, "Path", 520);
    QCOMPARE(read.type, uint(REG_SZ));
    // The value is stored at 520 bytes whatever the length of the path.
    QCOMPARE(read.size, 520u);
    // Decoding the padded value gives back only the path itself.
    QCOMPARE(Registry::decodeString(read.data), QString("\\usr\\bin\\tolvane"));
}

void TestSettings::unusableRegistryKeepsDefaults() {
    TestEnvironment env;
    // A folder in place of the registry file keeps the registry from being used.
    QDir().mkpath(env.registryFile()); // a folder where the file should be
    Registry registry(env.registryFile());
    AppSettings settings = defaults();
    loadAppSettings(registry, settings);
    // Saving into the unusable registry must not change the settings in memory.
    saveAppSettings(registry, settings);
    FolderViewSettings view;
    loadViewSettings(registry, view);
    saveViewSettings(registry, view);
    QCOMPARE(settings.TreeViewWidth, 200);
    QCOMPARE(view.view.ViewStyle, 1);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
