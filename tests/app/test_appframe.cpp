/*
 * Drives a full main window over a small test device. It checks how commands, keys, taps, panes,
 * the address field, refresh timing, fonts and stored settings work together. Each test builds a
 * Window: a test environment with folders \A, \A\Inner and \B and the file \A\file.txt, a registry
 * file, and an AppFrame started from the settings loaded out of that registry. Tests act through
 * routeCommand and key, mouse and wheel events. They read results from the folder view, the
 * command actions' enabled and checked flags, and the registry.
 */
#include "app/appframe.h"
#include "app/statusbar.h"
#include "bands/addressbar.h"
#include "bands/bandbar.h"
#include "bands/bandlayout.h"
#include "bands/commandactions.h"
#include "common/commandids.h"
#include "platform/registry.h"
#include "testsupport/testenvironment.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

namespace {

// The registry key the settings under test are read from and written to. rebarKey holds the band
// layout below it.
const QString settingsKey = "Software\\Marrowby\\Tolvane+\\Settings";
const QString rebarKey = settingsKey + "\\Rebar";

// A running main window over a small device.
struct Window {
    TestEnvironment env;
    Registry registry{env.registryFile()};
    std::unique_ptr<AppFrame> frame;

    // `prepare` fills the registry before the window starts.
    explicit Window(const std::function<void(Registry&)>& prepare = {}) {
        // The device tree is built before prepare and open, so the first listing already sees it.
        env.makeFolder("\\A\\Inner");
        env.makeFolder("\\B");
        env.makeFile("\\A\\file.txt", "abc");
        // prepare runs before open, so the values it writes are what loadAppSettings reads at
        // start.
        if (prepare)
            prepare(registry);
        open();
    }
    void open() {
        // Fresh settings on every open. reopen therefore depends on the closed frame having
        // written its settings to the registry.
        AppSettings settings;
        loadAppSettings(registry, settings);
        frame = std::make_unique<AppFrame>(registry, settings, std::nullopt);
        frame->createPanes();
        // Activates the frame so that setFocus calls in the tests take effect.
        QApplication::setActiveWindow(frame.get());
    }
    void reopen() {
        frame->close();
        open();
    }
    FolderView& view() { return frame->folderView(); }
    bool enabled(int command) { return frame->bands().actions().action(command)->isEnabled(); }
    bool checked(int command) { return frame->bands().actions().action(command)->isChecked(); }
    // The list widget of the current presentation: the tests cast it to QTreeView in details and
    // to QListView in the icon styles.
    QAbstractItemView* list() { return view().window()->currentView(); }
    // Selects each row named `name` with ClearAndSelect, so the last match alone stays selected.
    // If nothing matches, the selection is left as it was.
    void select(const QString& name) {
        for (int row = 0; row < view().model().size(); ++row) {
            if (view().model().item(row).name == name)
                view().selection().select(view().model().index(row, 0),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
        }
    }
};

} // namespace

class TestAppFrame : public QObject {
    Q_OBJECT

private slots:
    void enablingFollowsTheListSelection();
    void searchResultsDropCreationCommands();
    void keysInTheListBecomeCommands();
    void singleTapOpensUnlessAModifierIsHeld();
    void stickyModifiersExcludeEachOther();
    void panesAndBarsToggle();
    void refreshRequestsAreCoalesced();
    void deviceChangeListsNearestExistingFolder();
    void addressFieldCopiesText();
    void recentAddressesSurviveARestart();
    void treeFollowsAndLeadsTheList();
    void chosenFontFollowsTheScreen();
    void addressFieldGoesOnlyWhereAsked_data();
    void addressFieldGoesOnlyWhereAsked();
    void openingAMenuKeepsTheAddressFieldsPaste();
    void outOfRangeStoredValuesStart_data();
    void outOfRangeStoredValuesStart();
};

void TestAppFrame::enablingFollowsTheListSelection() {
    Window w;
    // ShowUpLevel adds a ".." row, so the parent-link entry can be selected.
    w.view().settings().view.ShowUpLevel = 1;
    w.view().list("\\A", 1);
    w.list()->setFocus();
    w.select("file.txt");
    QVERIFY(w.enabled(CmdOpen));
    QVERIFY(w.enabled(CmdDelete));
    QVERIFY(w.enabled(CmdCopyPath));
    // The ".." row can be opened, but it cannot be deleted or copied.
    w.select("..");
    QVERIFY(w.enabled(CmdOpen));
    QVERIFY(!w.enabled(CmdDelete));
    QVERIFY(!w.enabled(CmdCopy));
    w.view().selection().clearSelection();
    QVERIFY(!w.enabled(CmdOpen));
    // Up and Back follow the listing.
    QVERIFY(w.enabled(CmdGoUp));
    // Back is on because the start listed the root before \A. Forward has nothing newer.
    QVERIFY(w.enabled(CmdGoBack));
    QVERIFY(!w.enabled(CmdGoForward));
    // At the root Up is off, matching goUp, which does nothing on an empty path.
    w.view().list("", 1);
    QVERIFY(!w.enabled(CmdGoUp));
}

void TestAppFrame::searchResultsDropCreationCommands() {
    Window w;
    w.view().list("\\A", 1);
    // One result added by hand: folder \A, file.txt, time 0, size 3.
    w.view().searchResults().push_back({"\\A", "file.txt", FILE_ATTRIBUTE_NORMAL, 0, 3});
    w.view().list(FolderView::SearchFolder, 1);
    w.list()->setFocus();
    // Both Up and Backspace leave the search results in place.
    w.frame->routeCommand(CmdGoUp);
    QTest::keyClick(w.list(), Qt::Key_Backspace);
    QCOMPARE(w.view().currentPath(), FolderView::SearchFolder);
    QVERIFY(!w.enabled(CmdNewFolder));
    // Back from the search returns to the folder listed before it, \A.
    w.frame->routeCommand(CmdGoBack);
    QCOMPARE(w.view().currentPath(), QString("\\A"));
    w.list()->setFocus();
    // Up from \A reaches the root, which is listed as the empty path.
    w.frame->routeCommand(CmdGoUp);
    QCOMPARE(w.view().currentPath(), QString(""));
}

void TestAppFrame::keysInTheListBecomeCommands() {
    Window w;
    w.view().list("\\A\\Inner", 1);
    w.list()->setFocus();
    // Backspace works as Up, from \A\Inner to \A.
    QTest::keyClick(w.list(), Qt::Key_Backspace);
    QCOMPARE(w.view().currentPath(), QString("\\A"));
    // Alt+Left works as Back.
    QTest::keyClick(w.list(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(w.view().currentPath(), QString("\\A\\Inner"));
    // Ctrl+L selects the detailed line-select style, which stores ExtendedStyle 32.
    QTest::keyClick(w.list(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(w.view().settings().view.ExtendedStyle, 32);
    QVERIFY(w.checked(CmdViewDetailedLineSelect));
    w.view().settings().userPaths = QStringList({"\\B"});
    // Alt+1 goes to the first user path.
    QTest::keyClick(w.list(), Qt::Key_1, Qt::AltModifier);
    QCOMPARE(w.view().currentPath(), QString("\\B"));
    w.view().list("\\A", 1);
    w.select("Inner");
    // Return opens the selected folder.
    QTest::keyClick(w.list(), Qt::Key_Return);
    QCOMPARE(w.view().currentPath(), QString("\\A\\Inner"));
}

void TestAppFrame::singleTapOpensUnlessAModifierIsHeld() {
    Window w;
    // With SingleTap, one click on an entry opens it.
    w.view().settings().view.SingleTap = 1;
    w.view().list("", 1);
    // The start presentation is details, a QTreeView.
    auto* details = qobject_cast<QTreeView*>(w.list());
    QVERIFY(details);
    // With Ctrl mode on, the tap on row 1 (B in the root listing) counts as a modified click, and
    // the list stays at the root.
    w.frame->routeCommand(CmdCtrlKeyMode);
    const QRect rowB = details->visualRect(w.view().model().index(1, 0));
    QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, rowB.center());
    QCOMPARE(w.view().currentPath(), QString(""));
    // With Ctrl mode off again, the same tap opens \B.
    w.frame->routeCommand(CmdCtrlKeyMode);
    QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, rowB.center());
    QCOMPARE(w.view().currentPath(), QString("\\B"));
}

void TestAppFrame::stickyModifiersExcludeEachOther() {
    Window w;
    w.frame->routeCommand(CmdShiftKeyMode);
    QVERIFY(w.frame->shiftKeyMode());
    // Turning Ctrl mode on turns Shift mode off.
    w.frame->routeCommand(CmdCtrlKeyMode);
    QVERIFY(w.frame->ctrlKeyMode());
    QVERIFY(!w.frame->shiftKeyMode());
    QVERIFY(w.checked(CmdCtrlKeyMode));
    w.frame->routeCommand(CmdCtrlKeyMode);
    QVERIFY(!w.frame->ctrlKeyMode());
    QVERIFY(!w.checked(CmdCtrlKeyMode));
    // After one DragDrop command the setting is 0 and its action is unchecked.
    w.frame->routeCommand(CmdDragDropMode);
    QCOMPARE(w.frame->settings().DragDrop, 0);
    QVERIFY(!w.checked(CmdDragDropMode));
}

void TestAppFrame::panesAndBarsToggle() {
    Window w;
    QWidget* tree = w.frame->treePane();
    QVERIFY(tree->isVisible());
    const int listWidth = w.view().window()->width();
    w.frame->routeCommand(CmdFolderTree);
    QVERIFY(!tree->isVisible());
    QVERIFY(!w.checked(CmdFolderTree));
    // Hiding the tree gives its width plus 4 pixels to the list. A 400-pixel list with a 150-pixel
    // tree becomes 554.
    QCOMPARE(w.view().window()->width(), listWidth + w.frame->settings().TreeViewWidth + 4);
    w.frame->routeCommand(CmdStatusBar);
    QVERIFY(!w.frame->statusBarPane()->isVisible());
    w.frame->routeCommand(CmdAddressBar);
    QVERIFY(!w.frame->bands().addressVisible());
    // Without the address bar the status bar shows three parts.
    w.frame->routeCommand(CmdStatusBar);
    // Listing again refreshes the status bar's parts.
    w.view().list("\\A", 1);
    QCOMPARE(w.frame->statusBarPane()->partTexts().size(), 3);
}

void TestAppFrame::refreshRequestsAreCoalesced() {
    Window w;
    w.view().list("\\A", 1);
    QSignalSpy listed(&w.view(), &FolderView::pathShown);
    // Three requests 300 ms apart produce no listing yet. Exactly one listing then follows within
    // 15 s, and no second one follows 300 ms later.
    for (int request = 0; request < 3; ++request) {
        w.frame->requestRefresh(false);
        QTest::qWait(300);
    }
    QCOMPARE(listed.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(listed.size(), 1, 15000);
    QTest::qWait(300);
    QCOMPARE(listed.size(), 1);
    // A device change while an existing folder other than the root is shown leaves the list.
    w.frame->requestRefresh(true);
    // Waits 2.5 s, and still no listing has followed the device-change request.
    QTest::qWait(2500);
    QCOMPARE(listed.size(), 1);
}

void TestAppFrame::deviceChangeListsNearestExistingFolder() {
    Window w;
    w.view().list("\\A\\Inner", 1);
    QSignalSpy listed(&w.view(), &FolderView::pathShown);
    // Removes \A on the host side, and with it the \A\Inner being shown. After the device change
    // the root is the nearest folder that still exists.
    QDir(w.env.host("\\A")).removeRecursively();
    w.frame->requestRefresh(true);
    QTRY_COMPARE_WITH_TIMEOUT(listed.size(), 1, 15000);
    QCOMPARE(w.view().currentPath(), QString(""));
}

void TestAppFrame::addressFieldCopiesText() {
    Window w;
    QLineEdit* field = w.frame->bands().addressCombo()->lineEdit();
    field->setFocus();
    QVERIFY(field->hasFocus());
    field->setText("\\some\\typed text");
    // Selects 5 characters from position 6 of "\some\typed text", which is "typed".
    field->setSelection(6, 5);
    // While the address field has the focus, Copy copies the field's selected text.
    w.frame->routeCommand(CmdCopy);
    QCOMPARE(QApplication::clipboard()->text(), QString("typed"));
    // The commands follow the field: Paste is on, while paste-shortcut and Delete are off.
    QVERIFY(w.enabled(CmdPaste));
    QVERIFY(!w.enabled(CmdPasteShortcut));
    QVERIFY(!w.enabled(CmdDelete));
    // Copying does not move the list.
    QCOMPARE(w.view().currentPath(), QString(""));
    // Enter in the field goes to the typed folder.
    field->setText("/A/Inner");
    // The path was typed with forward slashes and still reaches \A\Inner.
    QTest::keyClick(w.frame->bands().addressCombo(), Qt::Key_Return);
    QCOMPARE(w.view().currentPath(), QString("\\A\\Inner"));
}

void TestAppFrame::recentAddressesSurviveARestart() {
    Window w;
    for (const char* path : {"\\A", "\\B", "\\a", "\\A\\Inner"})
        w.frame->bands().addressCombo()->SetAddressText(path, "My Handheld PC");
    const QStringList before = w.frame->bands().addressCombo()->recentList();
    QCOMPARE(before.mid(0, 3), QStringList({"\\A\\Inner", "\\a", "\\B"}));
    // A changed setting, to check that it is saved across the restart.
    w.frame->settings().TreeViewWidth = 250;
    w.reopen();
    // The first listing at start puts the root on top of the restored list.
    QCOMPARE(w.frame->bands().addressCombo()->recentList(),
             QStringList({"My Handheld PC", "\\A\\Inner", "\\a", "\\B"}));
    // The registry holds 250 after the restart, so the closed frame saved it.
    const auto key = w.registry.openKey(RegRoot::CurrentUser, settingsKey);
    QCOMPARE(w.registry.readDword(*key, "TreeViewWidth"), 250u);
}

void TestAppFrame::treeFollowsAndLeadsTheList() {
    Window w;
    FolderTree* tree = w.frame->treePane();
    // Waits for activation so that focus and clicks reach the widgets.
    QVERIFY(QTest::qWaitForWindowActive(w.frame.get()));
    // A path with forward slashes selects the same tree folder as its backslash form.
    w.view().goToPath("/A/Inner");
    QCOMPARE(tree->SelectedPath(), QString("\\A\\Inner"));
    w.list()->setFocus();
    QTest::keyClick(w.list(), Qt::Key_Backspace);
    QCOMPARE(tree->SelectedPath(), QString("\\A"));
    w.frame->routeCommand(CmdGoBack);
    QCOMPARE(tree->SelectedPath(), QString("\\A\\Inner"));
    // A tap on a tree folder lists it at once.
    QTreeWidgetItem* b = nullptr;
    // Looks for the root's child shown as "B".
    for (int index = 0; index < tree->rootItem()->childCount(); ++index) {
        if (tree->rootItem()->child(index)->text(0) == "B")
            b = tree->rootItem()->child(index);
    }
    QVERIFY(b);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(b).center());
    QCOMPARE(w.view().currentPath(), QString("\\B"));
    // Refresh reads the tree again; a hidden tree is still kept in step.
    w.env.makeFolder("\\C");
    // \C was made after start. The tree is hidden before Refresh and still selects \C afterwards.
    w.frame->routeCommand(CmdFolderTree);
    w.frame->routeCommand(CmdRefresh);
    w.view().goToPath("\\C");
    QCOMPARE(tree->SelectedPath(), QString("\\C"));
}

void TestAppFrame::chosenFontFollowsTheScreen() {
    Window w;
    w.frame->settings().FontChange = 1;
    w.frame->settings().FontSize = 12;
    w.frame->settings().FontName = "DejaVu Sans";
    w.frame->applyFont();
    const int dpi = int(w.frame->screen()->logicalDotsPerInchY());
    // A 12-point font becomes dpi*12/72 pixels, so 96 dpi gives 16 pixels. The tree follows the
    // same rule.
    QCOMPARE(w.list()->font().pixelSize(), dpi * 12 / 72);
    QCOMPARE(w.frame->treePane()->font().pixelSize(), dpi * 12 / 72);
    // Rows of the small-icon presentations are as tall as a line of the chosen font.
    w.frame->settings().FontSize = 20;
    // A larger font checks that rows grow with it in both small-icon styles.
    w.frame->applyFont();
    for (int command : {CmdViewMedium, CmdViewSmall}) {
        w.view().setViewStyle(command);
        const auto* icons = qobject_cast<QListView*>(w.list());
        QVERIFY(icons);
        QVERIFY(icons->gridSize().height() >= icons->fontMetrics().height());
    }
    // With FontChange off, the list goes back to the application font.
    w.frame->settings().FontChange = 0;
    w.frame->applyFont();
    QCOMPARE(w.list()->font(), QApplication::font());
}

// The ways the address field is used: typing, keys, the wheel and a click in its drop-down list.
enum class AddressAction { TypePrefixAndEnter, Down, AltDown, Up, Wheel, ChooseFromList };
Q_DECLARE_METATYPE(AddressAction)

void TestAppFrame::addressFieldGoesOnlyWhereAsked_data() {
    // path is where the list must end up, and listOpen says whether the drop-down is visible
    // afterwards.
    QTest::addColumn<AddressAction>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("listOpen");
    // Typing "\A" and pressing Enter goes to "\A" exactly, not to the recent entry it is a prefix
    // of.
    QTest::newRow("typed prefix of a recent entry")
        << AddressAction::TypePrefixAndEnter << "\\A" << false;
    QTest::newRow("down opens the list") << AddressAction::Down << "" << true;
    QTest::newRow("alt+down opens the list") << AddressAction::AltDown << "" << true;
    // Up from entry 1 and the wheel move neither the list nor the folder view, so the list stays
    // at the root.
    QTest::newRow("up does nothing") << AddressAction::Up << "" << false;
    QTest::newRow("wheel does nothing") << AddressAction::Wheel << "" << false;
    QTest::newRow("choice in the list") << AddressAction::ChooseFromList << "\\A\\Inner" << false;
}

void TestAppFrame::addressFieldGoesOnlyWhereAsked() {
    QFETCH(AddressAction, action);
    QFETCH(QString, path);
    QFETCH(bool, listOpen);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.frame.get()));
    // The list ends at the root, where every case except typing and choosing must leave it.
    w.view().list("\\A\\Inner", 1);
    w.view().list("", 1);
    AddressBar* combo = w.frame->bands().addressCombo();
    QCOMPARE(combo->recentList(), QStringList({"My Handheld PC", "\\A\\Inner"}));
    combo->setFocus();
    switch (action) {
    case AddressAction::TypePrefixAndEnter:
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), "\\A");
        QTest::keyClick(combo, Qt::Key_Return);
        break;
    case AddressAction::Down:
        QTest::keyClick(combo, Qt::Key_Down);
        break;
    case AddressAction::AltDown:
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        break;
    case AddressAction::Up:
        // Starting at entry 1 gives Up an entry above to move to, and moving there must not
        // navigate.
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Up);
        break;
    case AddressAction::Wheel: {
        const QPointF at(combo->rect().center());
        // One wheel notch downwards, sent to the closed combo.
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        break;
    }
    case AddressAction::ChooseFromList: {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // Entry 1 of the drop-down is \A\Inner.
        const QRect entry = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        break;
    }
    }
    QCOMPARE(w.view().currentPath(), path);
    QCOMPARE(combo->view()->isVisible(), listOpen);
    // Closes the drop-down so that it does not stay open into the next data row.
    combo->hidePopup();
}

void TestAppFrame::openingAMenuKeepsTheAddressFieldsPaste() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(w.frame.get()));
    // Paste is on while the address field has the focus and the clipboard holds text.
    QApplication::clipboard()->setText("\\A");
    AddressBar* combo = w.frame->bands().addressCombo();
    combo->setFocus();
    QVERIFY(w.enabled(CmdPaste));
    // Emptied and filled again while the field has the focus.
    QApplication::clipboard()->clear();
    // Enabling follows clipboard changes through events, so the check retries until it holds.
    QTRY_VERIFY(!w.enabled(CmdPaste));
    QApplication::clipboard()->setText("\\B");
    QTRY_VERIFY(w.enabled(CmdPaste));
    // The second menu on the menu bar is taken as the Edit menu.
    QMenu* edit = w.frame->bands().menuBar()->actions().at(1)->menu();
    QVERIFY(edit);
    edit->popup(w.frame->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(edit->isVisible());
    // The open menu takes the focus from the field, but Paste stays on, and it is still on once
    // the focus returns.
    QVERIFY(w.enabled(CmdPaste));
    edit->hide();
    QTRY_VERIFY(combo->hasFocus());
    QVERIFY(w.enabled(CmdPaste));
}

void TestAppFrame::outOfRangeStoredValuesStart_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("viewSide");
    // Each row writes one stored value (key, value name and raw data) together with the ViewSide
    // the window starts with.
    const auto dword = [](std::uint32_t value) { return Registry::encodeDword(value); };
    // Every first-start band gets the same width and extra style bits.
    const auto bands = [](std::int32_t width, std::int32_t style) {
        BandRecords records = BandLayout::firstStartBands();
        for (BandRecord& band : records) {
            band.width = width;
            band.style |= style;
        }
        return encodeBands(records);
    };
    // A stored rectangle whose four edges all hold the value.
    const auto rect = [](std::int32_t edge) {
        return encodeRect(StoredRect{edge, edge, edge, edge});
    };
    // The edges of the signed and unsigned 32-bit ranges, plus 0x8000, each tried as tree sizes,
    // font size, band widths and two stored rectangles.
    for (const std::uint32_t value :
         {0x7fffffffu, 0x7ffffffeu, 0x80000000u, 0x80000001u, 0xffffffffu, 0xfffffffeu, 0x8000u}) {
        const QString hex = QString::number(value, 16);
        QTest::addRow("TreeViewWidth %s", qPrintable(hex))
            << settingsKey << "TreeViewWidth" << dword(value) << 1;
        QTest::addRow("TreeViewHeight %s", qPrintable(hex))
            << settingsKey << "TreeViewHeight" << dword(value) << 0;
        QTest::addRow("FontSize %s", qPrintable(hex))
            << settingsKey << "FontSize" << dword(value) << 1;
        QTest::addRow("band width %s", qPrintable(hex))
            << rebarKey << "CmdBands" << bands(std::int32_t(value), 0) << 1;
        QTest::addRow("m_rcTool %s", qPrintable(hex))
            << rebarKey << "m_rcTool" << rect(std::int32_t(value)) << 1;
        QTest::addRow("AddrPos %s", qPrintable(hex))
            << rebarKey << "AddrPos" << rect(std::int32_t(value)) << 1;
    }
    // 0x2000000 is 33,554,432 points. At 96 dpi, size times dpi is about 3.2 billion, beyond a
    // 32-bit int.
    QTest::newRow("FontSize over 32-bit pixels")
        << settingsKey << "FontSize" << dword(0x2000000u) << 1;
    QTest::newRow("FontSize 0") << settingsKey << "FontSize" << dword(0) << 1;
    // The bands are stored with a hidden style bit and must still be shown.
    QTest::newRow("bands stored hidden") << rebarKey << "CmdBands" << bands(140, 0x8) << 1;
}

// Stored values may hold anything: each one the window computes with starts a
// window whose panes and bands have sizes a screen can show.
void TestAppFrame::outOfRangeStoredValuesStart() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(int, viewSide);
    // FontChange is turned on so that the stored FontSize is used, then the value under test is
    // written.
    Window w([&](Registry& registry) {
        const auto settings = registry.createKey(RegRoot::CurrentUser, settingsKey);
        registry.writeDword(*settings, "FontChange", 1);
        registry.writeDword(*settings, "ViewSide", std::uint32_t(viewSide));
        const auto target = registry.createKey(RegRoot::CurrentUser, key);
        // Tree sizes and FontSize are written as DWORD, the band and rectangle data as binary.
        registry.writeValue(*target, name,
                            name.startsWith("Tree") || name == "FontSize" ? REG_DWORD : REG_BINARY,
                            data);
    });
    QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
    const AppSettings& settings = w.frame->settings();
    // Whatever was stored, the settings the frame uses lie within the screen and font limits.
    QVERIFY(settings.TreeViewWidth >= 0 && settings.TreeViewWidth <= maxScreenExtent);
    QVERIFY(settings.TreeViewHeight >= 0 && settings.TreeViewHeight <= maxScreenExtent);
    QVERIFY(settings.FontSize >= minFontSize && settings.FontSize <= maxFontSize);
    // The list font ends with a positive pixel size, also for FontSize 0 and for the overflowing
    // size.
    QVERIFY(w.list()->font().pixelSize() > 0);
    QVERIFY(w.view().window()->width() >= 0);
    for (const BandRecord& band : w.frame->bands().bandRecords())
        QVERIFY(band.width >= 0 && band.width <= maxScreenExtent);
    // Every band is shown and the bar keeps its rows.
    QVERIFY(w.frame->bands().menuBar()->isVisible());
    // Bands stored hidden or at odd widths are still shown, and the bar keeps a height.
    QVERIFY(w.frame->bands().toolBar()->isVisible());
    QVERIFY(w.frame->bands().height() > 0);
    // The next start reads back what this one saved.
    w.reopen();
    // After the restart the saved tree width is still within the screen limit.
    QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
    QVERIFY(w.frame->settings().TreeViewWidth <= maxScreenExtent);
}

// Creates the application and runs every test slot.
QTEST_MAIN(TestAppFrame)
#include "test_appframe.moc"
