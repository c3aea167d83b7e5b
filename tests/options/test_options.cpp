// The options sheet through the main window: which pages store what, the
// font box that acts at once, the icon rebuild, the archivers' choices and
// the system folders.

#include "../fileops/appwindow.h"
#include "../properties/sheetscript.h"
#include "bands/bandbar.h"
#include "common/commandids.h"
#include "options/showoptions.h"
#include "testsupport/listrows.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace {

// The default Favorites folder, also used as the expected stored path in systemPaths.
const QString favorites = QStringLiteral("\\Windows\\Favorites");

// Each of the two favorites folders holds one shortcut, Inbox or Other, so the Favorites menu
// shows which folder is in use; \Menus\Programs is the folder later chosen as Start Menu.
void fillDevice(TestEnvironment& env) {
    env.makeFolder("\\A");
    env.makeFile("\\A\\one.txt", "1");
    env.makeFile(favorites + "\\Inbox.lnk", "5#\"\\A\"");
    env.makeFile("\\Fav2\\Other.lnk", "5#\"\\A\"");
    env.makeFolder("\\Menus\\Programs");
}

QTabWidget* pages(QDialog& sheet) {
    return sheet.findChild<QTabWidget*>(QStringLiteral("pages"));
}

// Shows the page with this tab title, which loads it.
QWidget* visit(QDialog& sheet, const QString& title) {
    // On an unknown title it warns and returns nullptr, so a renamed page shows up in the test
    // log.
    QTabWidget* tabs = pages(sheet);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tabs->tabText(tab) == title) {
            tabs->setCurrentIndex(tab);
            return tabs->widget(tab);
        }
    }
    qWarning("no page %s", qPrintable(title));
    return nullptr;
}

template <typename Control> Control* control(QDialog& sheet, const QString& name) {
    auto* found = sheet.findChild<Control*>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

QStringList favoriteItems(AppWindow& w) {
    QStringList texts;
    for (QAction* action : w.frame->bands().favoritesMenu()->actions()) {
        // section keeps the text before the tab, dropping the key shortcut text.
        if (!action->isSeparator())
            texts.append(action->text().section('\t', 0, 0));
    }
    return texts;
}

// One setting per page holding a value that its page, once applied, cannot
// keep: a check box stores 1, an unknown size the first size, an unknown
// format ZIP, a stale Start Menu name the path's last component.
struct Probe {
    QString page;
    std::function<void(AppWindow&)> set;
    std::function<bool(AppWindow&)> applied;
};

// Each probe sets a value its page rewrites when applied: HideRom 5 becomes 1, GenericIcons 3
// becomes 1, FontSize 13 becomes 1, ContextMenu 4 becomes 1, CheckQAdd 9 becomes 1, ArchiveFormat
// 5 becomes 2, and StartMenuName "stale" becomes "Start Menu".
QList<Probe> probes() {
    return {
        {"View", [](AppWindow& w) { w.view().settings().view.HideRom = 5; },
         [](AppWindow& w) { return w.view().settings().view.HideRom == 1; }},
        {"Icons", [](AppWindow& w) { w.view().settings().icons.GenericIcons = 3; },
         [](AppWindow& w) { return w.view().settings().icons.GenericIcons == 1; }},
        {"Font", [](AppWindow& w) { w.frame->settings().FontSize = 13; },
         [](AppWindow& w) { return w.frame->settings().FontSize == 1; }},
        {"Controls", [](AppWindow& w) { w.frame->settings().ContextMenu = 4; },
         [](AppWindow& w) { return w.frame->settings().ContextMenu == 1; }},
        {"Shell options", [](AppWindow& w) { w.frame->settings().CheckQAdd = 9; },
         [](AppWindow& w) { return w.frame->settings().CheckQAdd == 1; }},
        {"Compression", [](AppWindow& w) { w.view().settings().view.ArchiveFormat = 5; },
         [](AppWindow& w) { return w.view().settings().view.ArchiveFormat == 2; }},
        {"System Path",
         [](AppWindow& w) {
             w.frame->settings().StartMenuPath = "\\Windows\\Start Menu";
             w.frame->settings().StartMenuName = "stale";
         },
         [](AppWindow& w) { return w.frame->settings().StartMenuName == "Start Menu"; }},
    };
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void pagesStoreOnlyOnceShown_data();
    void pagesStoreOnlyOnceShown();
    void cancelStoresNothing();
    void fontBoxActsAtOnce_data();
    void fontBoxActsAtOnce();
    void rebuildIcons_data();
    void rebuildIcons();
    void archiverChoices_data();
    void archiverChoices();
    void systemPaths_data();
    void systemPaths();
};

void TestOptions::pagesStoreOnlyOnceShown_data() {
    QTest::addColumn<QStringList>("visited");
    QTest::newRow("OK at once") << QStringList();
    QTest::newRow("Font") << QStringList{"Font"};
    QTest::newRow("Compression, System Path") << QStringList{"Compression", "System Path"};
    QTest::newRow("every page") << QStringList{"Icons",         "Font",        "Controls",
                                               "Shell options", "Compression", "System Path"};
}

void TestOptions::pagesStoreOnlyOnceShown() {
    QFETCH(QStringList, visited);
    AppWindow w(fillDevice);
    // Both archivers are available, so the Compression page can store ZIP for the probe's unknown
    // format.
    w.view().setArchivers({true, true});
    for (const Probe& probe : probes())
        probe.set(w);

    QStringList titles;
    SheetScript script([&](QDialog& sheet) {
        for (int tab = 0; tab < pages(sheet)->count(); ++tab)
            titles.append(pages(sheet)->tabText(tab));
        // The sheet opens on View, which is why View counts as shown in every row.
        QCOMPARE(pages(sheet)->currentIndex(), 0);
        for (const QString& page : visited)
            visit(sheet, page);
    });
    w.command(CmdOptions);
    QVERIFY(script.sheetShown());
    // Eight pages; File Types has no probe.
    QCOMPARE(titles, (QStringList{"View", "Icons", "Font", "Controls", "Shell options",
                                  "Compression", "System Path", "File Types"}));
    for (const Probe& probe : probes()) {
        // Only probes on the first page or on visited pages must read as applied after OK; every
        // other setting keeps the value the probe put there.
        const bool shown = probe.page == "View" || visited.contains(probe.page);
        QVERIFY2(probe.applied(w) == shown, qPrintable(probe.page));
    }
}

void TestOptions::cancelStoresNothing() {
    AppWindow w(fillDevice);
    for (const Probe& probe : probes())
        probe.set(w);
    SheetScript script(
        [&](QDialog& sheet) {
            for (const Probe& probe : probes())
                visit(sheet, probe.page);
        },
        "Cancel");
    // rebuild starts true, so the check below shows that ShowOptions sets it to false.
    bool rebuild = true;
    // Cancel after visiting every page returns 0 and leaves every probe's value as it was set.
    QCOMPARE(ShowOptions(*w.frame, rebuild), 0);
    QVERIFY(!rebuild);
    for (const Probe& probe : probes())
        QVERIFY2(!probe.applied(w), qPrintable(probe.page));
}

void TestOptions::fontBoxActsAtOnce_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("Cancel keeps the box only") << "Cancel"
                                               << "Old Face" << 12;
    QTest::newRow("OK takes the lists") << "OK"
                                        << "System" << 1;
}

void TestOptions::fontBoxActsAtOnce() {
    QFETCH(QString, button);
    QFETCH(QString, fontName);
    QFETCH(int, fontSize);
    AppWindow w(fillDevice);
    AppSettings& app = w.frame->settings();
    app.FontChange = 0;
    app.FontName = "Old Face";
    app.FontSize = 12;

    bool listsFollowed = false;
    SheetScript script(
        [&](QDialog& sheet) {
            visit(sheet, "Font");
            auto* names = control<QComboBox>(sheet, "FontName");
            auto* sizes = control<QComboBox>(sheet, "FontSize");
            // Not in the list: "System" stays selected.
            const bool loaded = names->currentText() == "System" && sizes->currentText() == "12";
            // Fifteen sizes, starting at "1".
            const bool offered = sizes->itemText(0) == "1" && sizes->count() == 15;
            const bool disabled = !names->isEnabled() && !sizes->isEnabled();
            // The click enables both lists and writes FontChange = 1 at once, before any button is
            // pressed.
            control<QCheckBox>(sheet, "FontChange")->click();
            listsFollowed = loaded && offered && disabled && names->isEnabled() &&
                            sizes->isEnabled() && app.FontChange == 1;
            sizes->setCurrentIndex(0);
        },
        button);
    bool rebuild = false;
    ShowOptions(*w.frame, rebuild);
    QVERIFY(listsFollowed);
    QCOMPARE(app.FontChange, 1);
    QCOMPARE(app.FontName, fontName);
    QCOMPARE(app.FontSize, fontSize);
    if (button == "OK") {
        // A size of 1 point is a font of at least one pixel, on the panes at once.
        const int dpi = int(w.frame->screen()->logicalDotsPerInchY());
        // Pixels per point is dpi / 72 in integer division: 96 dpi gives 1 and 144 gives 2; max
        // keeps at least one pixel below 72 dpi.
        QCOMPARE(w.list()->font().pixelSize(), std::max(1, dpi / 72));
    }
}

void TestOptions::rebuildIcons_data() {
    QTest::addColumn<bool>("pressRebuild");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // result is what ShowOptions returns: a pressed Rebuild makes even Cancel return 1.
    QTest::newRow("Rebuild, Cancel") << true << "Cancel" << 1;
    QTest::newRow("Rebuild, OK") << true << "OK" << 1;
    QTest::newRow("Cancel") << false << "Cancel" << 0;
    QTest::newRow("OK") << false << "OK" << 1;
}

void TestOptions::rebuildIcons() {
    QFETCH(bool, pressRebuild);
    QFETCH(QString, button);
    QFETCH(int, result);
    AppWindow w(fillDevice);
    // Icons of files the list does not show: only a rebuild drops them.
    for (const char* name : {"a.first", "b.second", "c.third"}) {
        w.view().smallIcons().GetIconIndex(name, "\\Elsewhere", FILE_ATTRIBUTE_NORMAL);
        w.view().largeIcons().GetIconIndex(name, "\\Elsewhere", FILE_ATTRIBUTE_NORMAL);
    }
    // The counts are taken after the three extra icons are cached, so a rebuild that keeps only
    // what the list needs gives smaller counts.
    const int smallBefore = w.view().smallIcons().entryCount();
    const int largeBefore = w.view().largeIcons().entryCount();
    // two.txt is created behind the view's back and shows up only when \A is listed again.
    w.env.makeFile("\\A\\two.txt", "2");

    bool disabledAfterPress = false;
    SheetScript script(
        [&](QDialog& sheet) {
            visit(sheet, "Icons");
            auto* rebuild = control<QPushButton>(sheet, "RebuildIcons");
            if (pressRebuild) {
                rebuild->click();
                // After one press the button disables itself.
                disabledAfterPress = !rebuild->isEnabled();
            }
        },
        button);
    bool rebuild = false;
    QCOMPARE(ShowOptions(*w.frame, rebuild), result);
    QCOMPARE(rebuild, pressRebuild);
    QCOMPARE(disabledAfterPress, pressRebuild);
    QCOMPARE(w.view().smallIcons().entryCount() < smallBefore, pressRebuild);
    QCOMPARE(w.view().largeIcons().entryCount() < largeBefore, pressRebuild);
    // The folder shown is listed again after a confirmed sheet or a rebuild.
    QCOMPARE(rowNames(w.view()).contains("two.txt"), result == 1);
}

void TestOptions::archiverChoices_data() {
    QTest::addColumn<bool>("lha");
    QTest::addColumn<bool>("zip");
    QTest::addColumn<int>("format");
    // For example "e+ e-" means LHA enabled and chosen, ZIP enabled and not chosen.
    QTest::addColumn<QString>("shown"); // LHA, ZIP: e(nabled)/d(isabled), +on/-off
    QTest::addColumn<bool>("restEnabled");
    QTest::addColumn<int>("stored");
    // With no archiver both radios and the other controls are disabled, and format 1 is stored as
    // 2.
    QTest::newRow("none") << false << false << 1 << "d- d-" << false << 2;
    QTest::newRow("both, LHA") << true << true << 1 << "e+ e-" << true << 1;
    QTest::newRow("both, ZIP") << true << true << 2 << "e- e+" << true << 2;
    // With only LHA present and ZIP stored, ZIP is disabled and neither radio is checked, while 2
    // stays stored.
    QTest::newRow("LHA only, ZIP stored") << true << false << 2 << "e- d-" << true << 2;
    // With only ZIP present and LHA stored, neither radio is checked and 2 is stored.
    QTest::newRow("ZIP only, LHA stored") << false << true << 1 << "d- e-" << true << 2;
}

void TestOptions::archiverChoices() {
    QFETCH(bool, lha);
    QFETCH(bool, zip);
    QFETCH(int, format);
    QFETCH(QString, shown);
    QFETCH(bool, restEnabled);
    QFETCH(int, stored);
    AppWindow w(fillDevice);
    w.view().setArchivers({lha, zip});
    w.view().settings().view.ArchiveFormat = format;

    QString seen;
    bool restAsExpected = false;
    SheetScript script([&](QDialog& sheet) {
        visit(sheet, "Compression");
        QStringList states;
        for (const char* name : {"LHA", "ZIP"}) {
            auto* radio = control<QRadioButton>(sheet, name);
            states.append(QString(radio->isEnabled() ? "e" : "d") +
                          (radio->isChecked() ? "+" : "-"));
        }
        seen = states.join(' ');
        // The folder edit and the four check boxes must be enabled exactly when restEnabled is,
        // which is false only in the row with no archiver.
        restAsExpected = control<QLineEdit>(sheet, "CompressFolder")->isEnabled() == restEnabled;
        for (const char* name :
             {"OpenExtractFolder", "ExtractInPlace", "AutoCreateFolder", "OpenArchivesInternally"})
            restAsExpected =
                restAsExpected && control<QCheckBox>(sheet, name)->isEnabled() == restEnabled;
    });
    bool rebuild = false;
    ShowOptions(*w.frame, rebuild);
    QCOMPARE(seen, shown);
    QVERIFY(restAsExpected);
    QCOMPARE(w.view().settings().view.ArchiveFormat, stored);
}

void TestOptions::systemPaths_data() {
    QTest::addColumn<QStringList>("typed"); // Desktop, Start Menu, Favorites, Network
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("startMenuName");
    QTest::addColumn<QStringList>("favoriteItems");
    const QStringList defaults{"\\Windows\\Desktop", "\\Windows\\Start Menu", favorites,
                               "\\Network"};
    // "Later" is added to the favorites folder after the menu was built:
    // only a rebuild shows it.
    QTest::newRow("same favorites: no rebuild")
        << defaults << defaults << "Start Menu" << QStringList{"&Add", "&Organize", "Inbox"};
    // Empty edits keep every path, and StartMenuName stays "stale", whereas typing the same Start
    // Menu path renames it to "Start Menu".
    QTest::newRow("empty edits keep their folders")
        << QStringList{"", "", "", ""} << defaults << "stale"
        << QStringList{"&Add", "&Organize", "Inbox"};
    // All four paths are stored as typed; the Start Menu name becomes the last component,
    // Programs, and the menu shows Other from \Fav2.
    QTest::newRow("all changed") << QStringList{"\\D2", "\\Menus\\Programs", "\\Fav2", "\\Net2"}
                                 << QStringList{"\\D2", "\\Menus\\Programs", "\\Fav2", "\\Net2"}
                                 << "Programs" << QStringList{"&Add", "&Organize", "Other"};
    // A favorites path differing only in case is stored as typed, and the Favorites menu then
    // lists only Add and Organize.
    QTest::newRow("favorites differ only in case")
        << QStringList{"", "", "\\windows\\favorites", ""}
        << QStringList{defaults[0], defaults[1], "\\windows\\favorites", defaults[3]} << "stale"
        << QStringList{"&Add", "&Organize"};
}

void TestOptions::systemPaths() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    QFETCH(QString, startMenuName);
    QFETCH(QStringList, favoriteItems);
    AppWindow w(fillDevice);
    AppSettings& app = w.frame->settings();
    app.DesktopPath = "\\Windows\\Desktop";
    app.StartMenuPath = "\\Windows\\Start Menu";
    app.NetworkPath = "\\Network";
    app.StartMenuName = "stale";
    w.env.makeFile(favorites + "\\Later.lnk", "5#\"\\A\"");
    FolderTree& tree = *w.frame->treePane();
    // Syncing the tree to \Menus\Programs makes it the current item, whose image shows whether it
    // is treated as the Start Menu; before the sheet it is not.
    const auto startMenuImage = [&tree] {
        tree.SyncToPath("\\Menus\\Programs", false, true);
        return FolderTree::imageOf(tree.currentItem()) == FolderTree::StartMenuImage;
    };
    QVERIFY(!startMenuImage());

    const QStringList edits{"DesktopPath", "StartMenuPath", "FavoritesPath", "NetworkPath"};
    SheetScript script([&](QDialog& sheet) {
        visit(sheet, "System Path");
        for (int edit = 0; edit < edits.size(); ++edit)
            control<QLineEdit>(sheet, edits[edit])->setText(typed[edit]);
    });
    bool rebuild = false;
    // Every row confirms with OK, so ShowOptions returns 1.
    QCOMPARE(ShowOptions(*w.frame, rebuild), 1);
    QCOMPARE((QStringList{app.DesktopPath, app.StartMenuPath, app.FavoritesPath, app.NetworkPath}),
             stored);
    QCOMPARE(app.StartMenuName, startMenuName);
    // The tree and the list give the new Start Menu folder its image.
    QCOMPARE(w.view().specialFolderNames().startMenu, startMenuName);
    // Only the row that moves Start Menu to \Menus\Programs gives that folder the Start Menu
    // image.
    QCOMPARE(startMenuImage(), startMenuName == "Programs");
    QCOMPARE(::favoriteItems(w), favoriteItems);
}

QTEST_MAIN(TestOptions)
#include "test_options.moc"
