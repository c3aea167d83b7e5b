/*
 * Checks how IconCache turns a file name, its folder and its attributes into an image index. The
 * Fixture replaces all three Sources callbacks: the shell lookup records each path it is asked for
 * and returns either a red 16×16 icon or an empty one, the shortcut resolver answers from
 * shortcutTargets, and the third reports the dragging flag. BuildIconCache(false) fills the list
 * with 8 fixed images, so the first icon from the shell gets index 8 and the next new one gets 9.
 * The tests count shell queries and cache entries to tell reused answers from fresh lookups.
 */
#include "common/viewsettings.h"
#include "platform/fileattributes.h"
#include "testsupport/testenvironment.h"
#include "view/iconcache.h"

#include <QPixmap>
#include <QTest>

namespace {

// An icon cache whose shell answers are counted and whose shortcuts are scripted.
struct Fixture {
    FolderViewSettings settings;
    SpecialFolderNames names;
    ArchiverLibs archivers;
    QStringList shellQueries;
    QMap<QString, QString> shortcutTargets;
    bool dragging = false;
    bool shellFails = false;
    // Members are built in declaration order, so the settings, names and archivers passed here
    // exist before the cache. The lambdas capture this and read or write shellQueries,
    // shortcutTargets, shellFails and dragging.
    IconCache cache{settings, names, archivers,
                    IconCache::Sources{[this](const QString& path, bool) {
                                           shellQueries.append(path);
                                           // An empty icon is what failuresAndDrags uses as a
                                           // failed lookup.
                                           if (shellFails)
                                               return QIcon();
                                           QPixmap pixmap(16, 16);
                                           pixmap.fill(Qt::red);
                                           return QIcon(pixmap);
                                       },
                                       [this](const QString& path) -> std::optional<QString> {
                                           if (!shortcutTargets.contains(path))
                                               return std::nullopt;
                                           return shortcutTargets.value(path);
                                       },
                                       [this] { return dragging; }}};

    // Compare rebuildAndRefresh, where BuildIconCache(true) leaves isLarge() true.
    Fixture() { cache.BuildIconCache(false); }
    int icon(const QString& name, const QString& folder = "\\F",
             std::uint32_t attributes = FILE_ATTRIBUTE_NORMAL) {
        return cache.GetIconIndex(name, folder, attributes);
    }
};

} // namespace

class TestIconCache : public QObject {
    Q_OBJECT

private slots:
    void extensionsShareWithoutRegardToCase();
    void filesWithoutExtensionShareOneKey();
    void programsAndShortcutsGetTheirOwn();
    void shortcutToNetworkComputer();
    void archiveRule();
    void romAndGenericRules();
    void folderImages();
    void failuresAndDrags();
    void rebuildAndRefresh();
};

void TestIconCache::extensionsShareWithoutRegardToCase() {
    Fixture f;
    QCOMPARE(f.cache.imageCount(), 8);
    const int first = f.icon("a.txt", "\\X");
    // The fixed images take indexes 0 to 7, so the first icon from the shell lands at 8.
    QCOMPARE(first, 8);
    // Extensions are matched without regard to case and without regard to the folder. "b.TXT" in
    // \Y reuses the image of "a.txt" in \X with no second query.
    QCOMPARE(f.icon("b.TXT", "\\Y"), first);
    QCOMPARE(f.shellQueries, QStringList({"\\X\\a.txt"}));
    QCOMPARE(f.icon("c.doc", ""), 9);
    // An empty folder still gets a backslash before the name, so the query is "\c.doc".
    QCOMPARE(f.shellQueries.last(), QString("\\c.doc"));
}

void TestIconCache::filesWithoutExtensionShareOneKey() {
    Fixture f;
    QCOMPARE(f.icon("readme"), f.icon("Makefile"));
    QCOMPARE(f.shellQueries.size(), 1);
    QCOMPARE(f.cache.entryCount(), 1);
}

void TestIconCache::programsAndShortcutsGetTheirOwn() {
    Fixture f;
    const int a = f.icon("a.exe");
    const int b = f.icon("b.EXE");
    // Programs are keyed per file rather than per extension. "a.exe" and "b.EXE" each get their
    // own image, and asking for "a.exe" again makes no new query.
    QVERIFY(a != b);
    QCOMPARE(f.icon("a.exe"), a);
    f.icon("one.lnk");
    f.icon("two.lnk");
    QCOMPARE(f.shellQueries,
             QStringList({"\\F\\a.exe", "\\F\\b.EXE", "\\F\\one.lnk", "\\F\\two.lnk"}));
    // Two programs and two shortcuts give four entries, each from its own query.
    QCOMPARE(f.cache.entryCount(), 4);
}

void TestIconCache::shortcutToNetworkComputer() {
    Fixture f;
    f.shortcutTargets["\\F\\server.lnk"] = "\\\\server";
    f.shortcutTargets["\\F\\quoted.lnk"] = "\"\\\\server\"";
    f.shortcutTargets["\\F\\file.lnk"] = "\\\\server\\share\\file";
    // A shortcut whose target is a bare network computer, with or without surrounding quotes, gets
    // NetworkImage directly. No entry is stored for it, as the zero entry count shows.
    QCOMPARE(f.icon("server.lnk"), int(IconCache::NetworkImage));
    QCOMPARE(f.icon("quoted.lnk"), int(IconCache::NetworkImage));
    QCOMPARE(f.cache.entryCount(), 0);
    // A target that goes further into a share is treated as an ordinary shortcut: the shell is
    // asked, and the result is the first shell image, 8.
    QCOMPARE(f.icon("file.lnk"), 8);
}

void TestIconCache::archiveRule() {
    Fixture f;
    // With default settings, both archive types get ArchiveImage without asking the shell. The
    // final query list contains neither of these two calls.
    QCOMPARE(f.icon("x.zip"), int(IconCache::ArchiveImage));
    QCOMPARE(f.icon("x.LZH"), int(IconCache::ArchiveImage));
    f.settings.icons.ArchiveIcons = 0;
    f.settings.view.OpenArchivesInternally = 1;
    f.archivers.zip = true;
    QCOMPARE(f.icon("x.zip"), int(IconCache::ArchiveImage));
    // With ArchiveIcons off and archives opened internally, an archive keeps ArchiveImage only
    // when its library flag in ArchiverLibs is set.
    QCOMPARE(f.icon("x.lzh"), 8); // no LHA library: the shell's icon
    f.archivers.zip = false;
    // Clearing the zip flag sends .zip to the shell too, and its image is the next free index.
    QCOMPARE(f.icon("y.zip"), 9);
    QCOMPARE(f.shellQueries, QStringList({"\\F\\x.lzh", "\\F\\y.zip"}));
}

void TestIconCache::romAndGenericRules() {
    Fixture f;
    f.settings.icons.GenericIcons = 1;
    // With RomIcons at its default, a file with FILE_ATTRIBUTE_INROM gets RomFileImage even while
    // GenericIcons is on. Every other file gets GenericFileImage.
    QCOMPARE(f.icon("rom.dll", "\\Windows", FILE_ATTRIBUTE_INROM), int(IconCache::RomFileImage));
    QCOMPARE(f.icon("a.txt"), int(IconCache::GenericFileImage));
    f.settings.icons.RomIcons = 0;
    QCOMPARE(f.icon("rom.dll", "\\Windows", FILE_ATTRIBUTE_INROM),
             int(IconCache::GenericFileImage));
    // None of the ROM or generic answers asked the shell.
    QVERIFY(f.shellQueries.isEmpty());
}

void TestIconCache::folderImages() {
    Fixture f;
    const std::uint32_t folder = FILE_ATTRIBUTE_DIRECTORY;
    // ".." is a folder image even with zero attributes.
    QCOMPARE(f.icon("..", "", 0), int(IconCache::FolderImage));
    QCOMPARE(f.icon("plain", "\\a\\b", folder), int(IconCache::FolderImage));
    // Special folder names match without regard to case and at any depth.
    QCOMPARE(f.icon("my documents", "\\deep\\down", folder), int(IconCache::MyDocumentsImage));
    QCOMPARE(f.icon("Start Menu", "\\x", folder), int(IconCache::StartMenuImage));
    QCOMPARE(f.icon("NETWORK", "\\x\\y", folder), int(IconCache::NetworkImage));
    // A directory carrying FILE_ATTRIBUTE_TEMPORARY gets the storage card image.
    QCOMPARE(f.icon("Card", "", folder | FILE_ATTRIBUTE_TEMPORARY),
             int(IconCache::StorageCardImage));
    f.names.network = "Net";
    // The special names come from SpecialFolderNames. Once the network name is "Net", a folder
    // called "Network" is plain.
    QCOMPARE(f.icon("Network", "", folder), int(IconCache::FolderImage));
}

void TestIconCache::failuresAndDrags() {
    Fixture f;
    f.dragging = true;
    // While dragging, no lookup is made and nothing is stored, so a.txt never reaches
    // shellQueries.
    QCOMPARE(f.icon("a.txt"), int(IconCache::GenericFileImage));
    QCOMPARE(f.cache.entryCount(), 0);
    f.dragging = false;
    f.shellFails = true;
    // An empty icon from the shell gives GenericFileImage. That failure is stored under the
    // extension key, so only b.bin was ever queried.
    QCOMPARE(f.icon("b.bin"), int(IconCache::GenericFileImage));
    f.shellFails = false;
    QCOMPARE(f.icon("c.bin"), int(IconCache::GenericFileImage)); // the failure is remembered
    QCOMPARE(f.shellQueries.size(), 1);
}

void TestIconCache::rebuildAndRefresh() {
    // The file must exist on disk, apparently for RefreshIcon, which queries the shell a second
    // time and appends a ninth image.
    TestEnvironment env;
    env.makeFolder("\\F");
    env.makeFile("\\F\\prog.exe");
    Fixture f;
    const int index = f.icon("prog.exe");
    f.cache.RefreshIcon("\\F\\prog.exe");
    QCOMPARE(f.shellQueries.size(), 2);
    QCOMPARE(f.cache.imageCount(), 9);
    // A large rebuild empties the entries and restarts at the 8 fixed images, so prog.exe is given
    // index 8 again.
    f.cache.BuildIconCache(true);
    QVERIFY(f.cache.isLarge());
    QCOMPARE(f.cache.imageCount(), 8);
    QCOMPARE(f.cache.entryCount(), 0);
    QCOMPARE(f.icon("prog.exe"), index);
}

QTEST_MAIN(TestIconCache)
#include "test_iconcache.moc"
