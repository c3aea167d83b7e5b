/*
 * Tests the command band bar against a registry file from a fresh TestEnvironment in each test, so
 * no stored state carries from one test to the next. Band layouts are loaded, checked, clamped and
 * saved under the rebar key. The recent address list is kept and stored. Command enable and check
 * states are captured through a recording sink. Bands are dragged by their grippers in a shown
 * window: BarWindow builds and shows the bar, dragGripper moves one band with the mouse, and
 * rowsOf turns the resulting records into text to compare.
 */
#include "bands/addressbar.h"
#include "bands/bandbar.h"
#include "bands/bandframe.h"
#include "bands/bandlayout.h"
#include "bands/commandactions.h"
#include "bands/commandstates.h"
#include "bands/recentlist.h"
#include "common/appsettings.h"
#include "common/commandids.h"
#include "platform/registry.h"
#include "testsupport/testenvironment.h"

// Mouse events go through the window, which hands them to the widget under
// the pointer and keeps them there while the button is held.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QtEndian>

#include <limits>

namespace {

// Current-user registry path where the band layout is loaded and saved; the raw band records sit
// in its CmdBands value and the rectangles in ToolPos, m_rcTool and related values.
const QString rebarKey = "Software\\Marrowby\\Tolvane+\\Settings\\Rebar";

// Records what the state updates set.
struct RecordedStates {
    QMap<int, bool> enabled;
    QMap<int, bool> checked;
    // The sink lambdas capture this, so a RecordedStates must stay where it was built; a copy
    // would still write into the original's maps.
    CommandStates states{
        CommandStates::Sink{[this](int command, bool on) { enabled[command] = on; },
                            [this](int command, bool on) { checked[command] = on; }}};
};

// Commands that act on a selected item: expected on for a single file or folder and on tree focus,
// and off when nothing or only the parent entry is selected.
const QList<int> fileCommands = {CmdParameters, CmdShortcut, CmdDelete,   CmdRename,
                                 CmdProperties, CmdCopyTo,   CmdMoveTo,   CmdSendShortcutTo,
                                 CmdCut,        CmdCopy,     CmdCopyName, CmdCopyPath};

// The bands in a shown window with room below them, as in the main window.
struct BarWindow {
    QWidget window;
    BandBar* bar;

    // The window is 800 by 200 while the bar takes only its size-hint height after Create, which
    // leaves empty window below the bar for drags that end under it.
    explicit BarWindow(Registry& registry) : bar(new BandBar(registry, &window)) {
        window.resize(800, 200);
        bar->Create();
        bar->resize(800, bar->sizeHint().height());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the bands' window was not shown");
    }
    // Finds a frame by the widget it holds, not by its position, because drags reorder the frames;
    // any id other than MenuBand and ToolBand means the address combo, and nullptr comes back if
    // no direct child matches.
    BandFrame* frame(int id) const {
        for (auto* frame : bar->findChildren<BandFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (frame->child() == (id == MenuBand   ? static_cast<QWidget*>(bar->menuBar())
                                   : id == ToolBand ? static_cast<QWidget*>(bar->toolBar())
                                                    : static_cast<QWidget*>(bar->addressCombo())))
                return frame;
        }
        return nullptr;
    }
};

// Presses the band's gripper, moves the pointer to `to` (in the bar) in small
// steps, along the row first and then across the rows, and lets go there.
void dragGripper(BandBar& bar, BandFrame* frame, QPoint to) {
    // The grip point is 3 pixels in from the frame's left edge, at half its height.
    const QPoint grip(3, frame->height() / 2);
    const QPoint from = frame->mapTo(&bar, grip);
    const QPoint corner(to.x(), from.y());
    QTest::mousePress(frame, Qt::LeftButton, {}, grip);
    constexpr int steps = 16;
    // Each step is mapped from bar coordinates again because the frame can move while the layout
    // reacts; with from (100, 10) and corner (500, 10), step 1 lands at (125, 10) and step 16 at
    // the corner.
    for (const auto& [start, end] : {std::pair(from, corner), std::pair(corner, to)}) {
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(frame, frame->mapFrom(&bar, start + (end - start) * step / steps));
    }
    // The release point is mapped into the frame's coordinates as they are after the moves.
    QTest::mouseRelease(frame, Qt::LeftButton, {}, frame->mapFrom(&bar, to));
}

// The band ids in display order, rows parted by "|".
QString rowsOf(const BandRecords& records) {
    QString text;
    for (const BandRecord& record : records) {
        if (!text.isEmpty())
            text += record.style & bandBreak ? "|" : " ";
        text += QString::number(record.id);
    }
    return text;
}

} // namespace

class TestBands : public QObject {
    Q_OBJECT

private slots:
    void firstStartLayout();
    void storedLayoutIsValidated_data();
    void storedLayoutIsValidated();
    void layoutSavesWithoutHiddenBits();
    void storedBandsAreShownAtWidthsAScreenHolds();
    void recentListKeepsFiveInOrder();
    void listSelectionTable_data();
    void listSelectionTable();
    void searchFolderGraysCreation();
    void archiveItemsFollowTheArchivers();
    void treeAndAddressFocus();
    void checkMarks();
    void bandsAreRearrangedByTheirGrippers();
    void bandsAreReorderedByTheirGrippers_data();
    void bandsAreReorderedByTheirGrippers();
    void toolbarIconsTellEnabledFromGreyed();
};

// With an empty registry the first-start bands come back, and the key exists afterwards, as the
// openKey check shows.
void TestBands::firstStartLayout() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const BandLayout layout = loadBandLayout(registry);
    QCOMPARE(layout.bands, BandLayout::firstStartBands());
    // Records are style, width, id: the first holds the menu band at width 380, and the third
    // holds id 2 at width 140 with style 5 rather than 4.
    QCOMPARE(layout.bands[0], (BandRecord{4, 380, 0}));
    QCOMPARE(layout.bands[2], (BandRecord{5, 140, 2}));
    QVERIFY(!layout.hasAddrPos);
    QVERIFY(registry.openKey(RegRoot::CurrentUser, rebarKey));
}

// Each row gives the ids stored for the three records; a duplicate or an id outside 0 to 2 rejects
// the whole layout.
void TestBands::storedLayoutIsValidated_data() {
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("valid");
    QTest::newRow("reordered") << QList<int>{2, 0, 1} << true;
    QTest::newRow("toolbar twice") << QList<int>{0, 1, 1} << false;
    QTest::newRow("id 3") << QList<int>{0, 1, 3} << false;
    QTest::newRow("negative id") << QList<int>{0, 1, -1} << false;
}

void TestBands::storedLayoutIsValidated() {
    QFETCH(QList<int>, ids);
    QFETCH(bool, valid);
    TestEnvironment env;
    Registry registry(env.registryFile());
    BandRecords stored;
    // The second record gets style 5 and the others 4, with widths 100, 101 and 102, so a valid
    // order must come back exactly as written.
    for (int i = 0; i < 3; ++i)
        stored[size_t(i)] = BandRecord{i == 1 ? 5 : 4, 100 + i, ids[i]};
    const auto key = registry.createKey(RegRoot::CurrentUser, rebarKey);
    registry.writeValue(*key, "CmdBands", REG_BINARY, encodeBands(stored));
    const BandLayout layout = loadBandLayout(registry);
    // A rejected layout is replaced whole by the fallback bands, whose first width is 230.
    QCOMPARE(layout.bands, valid ? stored : BandLayout::fallbackBands());
    if (!valid)
        QCOMPARE(layout.bands[0].width, 230);
}

void TestBands::layoutSavesWithoutHiddenBits() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    // Style bits 0x100 and 8 are added before saving and must be gone after loading, leaving the
    // plain styles 4 and 5.
    const BandRecords bands = {BandRecord{4 | 0x100, 300, 0}, BandRecord{5 | 8, 200, 1},
                               BandRecord{4, 150, 2}};
    saveBandLayout(registry, bands, StoredRect::of(QRect(10, 20, 640, 52)));
    const BandLayout layout = loadBandLayout(registry);
    QCOMPARE(layout.bands[0], (BandRecord{4, 300, 0}));
    QCOMPARE(layout.bands[1], (BandRecord{5, 200, 1}));
    QVERIFY(layout.hasAddrPos);
    // StoredRect keeps edges, not sizes: 10 + 640 gives right 650 and 20 + 52 gives bottom 72.
    QCOMPARE(layout.addrPos, (StoredRect{10, 20, 650, 72}));
    const auto key = registry.openKey(RegRoot::CurrentUser, rebarKey);
    // ToolPos is written as 16 bytes, four 32-bit values.
    QCOMPARE(registry.readValue(*key, "ToolPos", 16).size, 16u);
    // "m_rcTool" is read but never written.
    QVERIFY(!layout.hasToolPos);
    registry.writeValue(*key, "m_rcTool", REG_BINARY, encodeRect(StoredRect{1, 2, 3, 4}));
    QCOMPARE(loadBandLayout(registry).toolPos, (StoredRect{1, 2, 3, 4}));
}

void TestBands::storedBandsAreShownAtWidthsAScreenHolds() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    // Widths at both int32 extremes plus style bit 8: on load the widest is clamped to
    // maxScreenExtent, the negative one becomes 0, and bit 8 is dropped.
    const BandRecords stored = {BandRecord{4 | 8, std::numeric_limits<std::int32_t>::max(), 0},
                                BandRecord{4, std::numeric_limits<std::int32_t>::min(), 1},
                                BandRecord{5 | 8, 200, 2}};
    const auto key = registry.createKey(RegRoot::CurrentUser, rebarKey);
    registry.writeValue(*key, "CmdBands", REG_BINARY, encodeBands(stored));
    const BandLayout layout = loadBandLayout(registry);
    QCOMPARE(layout.bands[0], (BandRecord{4, maxScreenExtent, 0}));
    QCOMPARE(layout.bands[1], (BandRecord{4, 0, 1}));
    QCOMPARE(layout.bands[2], (BandRecord{5, 200, 2}));
    // Rectangles are kept as stored, the extremes included.
    const std::int32_t least = std::numeric_limits<std::int32_t>::min();
    registry.writeValue(*key, "m_rcTool", REG_BINARY,
                        encodeRect(StoredRect{least, 0, least, least}));
    QCOMPARE(loadBandLayout(registry).toolPos, (StoredRect{least, 0, least, least}));
}

void TestBands::recentListKeepsFiveInOrder() {
    QStringList list;
    // Visiting \A, \B, \a, \C gives [\A], [\B, \A], [\a, \B], [\C, \a, \B]: a repeat matches
    // regardless of case, moves to the front and takes the new spelling.
    for (const char* path : {"\\A", "\\B", "\\a", "\\C"})
        list = RecentList::withAddress(list, path);
    QCOMPARE(list, QStringList({"\\C", "\\a", "\\B"}));

    TestEnvironment env;
    Registry registry(env.registryFile());
    // Twelve more visits; after saving, loading returns only the five newest, newest first.
    for (int visit = 1; visit <= 12; ++visit)
        list = RecentList::withAddress(list, QString("\\F%1").arg(visit));
    RecentList::save(registry, list);
    QCOMPARE(RecentList::load(registry), QStringList({"\\F12", "\\F11", "\\F10", "\\F9", "\\F8"}));
    // Fewer entries leave the older stored values as they were.
    RecentList::save(registry, {"\\New"});
    QCOMPARE(RecentList::load(registry), QStringList({"\\New", "\\F11", "\\F10", "\\F9", "\\F8"}));
}

void TestBands::listSelectionTable_data() {
    // Columns: the selected item count, whether the parent entry is selected, whether the first
    // item is a file, then the expected states of Open, of the shared file commands and of the
    // file-only commands.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("parent");
    QTest::addColumn<bool>("firstIsFile");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("fileCommands");
    QTest::addColumn<bool>("fileOnly");
    QTest::newRow("a file") << 1 << false << true << true << true << true;
    QTest::newRow("a folder") << 1 << false << false << true << true << false;
    QTest::newRow("only ..") << 0 << true << false << true << false << false;
    QTest::newRow("nothing") << 0 << false << false << false << false << false;
}

void TestBands::listSelectionTable() {
    QFETCH(int, count);
    QFETCH(bool, parent);
    QFETCH(bool, firstIsFile);
    QFETCH(bool, open);
    QFETCH(bool, fileCommands);
    QFETCH(bool, fileOnly);
    RecordedStates r;
    // Two preferred apps give commands 50000 and 50001, which follow the file-only column; 50002
    // must never be set.
    r.states.setPreferredAppCount(2);
    r.states.UpdateForListSelection({count, parent, firstIsFile}, "\\Docs");
    QCOMPARE(r.enabled[CmdOpen], open);
    for (int command : ::fileCommands)
        QCOMPARE(r.enabled.value(command), fileCommands);
    for (int command : {int(CmdSendIr), int(CmdChooseProgram), 50000, 50001})
        QCOMPARE(r.enabled.value(command), fileOnly);
    QVERIFY(!r.enabled.contains(50002));
    // New Folder stays on in an ordinary folder whatever is selected.
    QCOMPARE(r.enabled[CmdNewFolder], true);
}

void TestBands::searchFolderGraysCreation() {
    RecordedStates r;
    // The archivers are set the opposite way from the only-LHA case in the archive test, so
    // CmdArchive being off here comes from the search folder and not from a missing archiver.
    r.states.setArchivers(false, true);
    r.states.SetPasteEnabled(true, true);
    r.states.UpdateForListSelection({1, false, true}, "File Search");
    for (int command : {CmdShortcut, CmdNewFolder, CmdPasteShortcut, CmdArchive})
        QCOMPARE(r.enabled[command], false);
    QCOMPARE(r.enabled[CmdDelete], true);
    QCOMPARE(r.enabled[CmdPaste], true);
    // The same state object, moved back to an ordinary folder, turns creation on again.
    r.states.UpdateForListSelection({1, false, true}, "\\Docs");
    QCOMPARE(r.enabled[CmdNewFolder], true);
    QCOMPARE(r.enabled[CmdShortcut], true);
}

void TestBands::archiveItemsFollowTheArchivers() {
    RecordedStates r;
    // With no archiver present, both archive items go off.
    r.states.UpdateArchiveItems();
    QCOMPARE(r.enabled[CmdArchive], false);
    QCOMPARE(r.enabled[CmdExtract], false);
    r.states.setArchivers(true, false);
    r.states.UpdateArchiveItems(); // ZIP chosen, only LHA present
    QCOMPARE(r.enabled[CmdArchive], false);
    QCOMPARE(r.enabled[CmdExtract], true);
    // Format 1 picks the archiver that is present, so Archive turns on.
    r.states.setArchiveFormat(1);
    r.states.UpdateArchiveItems();
    QCOMPARE(r.enabled[CmdArchive], true);
}

void TestBands::treeAndAddressFocus() {
    RecordedStates r;
    r.states.setPreferredAppCount(1);
    // Tree focus enables Open and every file command, but not infrared sending or the
    // preferred-app command, even with one app counted.
    r.states.UpdateForTreeFocus();
    QCOMPARE(r.enabled[CmdOpen], true);
    for (int command : fileCommands)
        QCOMPARE(r.enabled[command], true);
    QCOMPARE(r.enabled[CmdSendIr], false);
    QCOMPARE(r.enabled[50000], false);

    // Address-bar focus keeps cut and copy on and turns the file operations off; Paste follows the
    // argument while Paste Shortcut stays off.
    r.states.UpdateForAddressFocus(true);
    QCOMPARE(r.enabled[CmdCut], true);
    QCOMPARE(r.enabled[CmdCopy], true);
    for (int command :
         {CmdOpen, CmdDelete, CmdProperties, CmdRename, CmdCopyName, CmdArchive, CmdExtract})
        QCOMPARE(r.enabled[command], false);
    QCOMPARE(r.enabled[CmdPaste], true);
    QCOMPARE(r.enabled[CmdPasteShortcut], false);
    r.states.UpdateForAddressFocus(false);
    QCOMPARE(r.enabled[CmdPaste], false);
    // Files on the clipboard enable both paste forms again.
    r.states.UpdatePasteFromFiles(true);
    QCOMPARE(r.enabled[CmdPaste], true);
    QCOMPARE(r.enabled[CmdPasteShortcut], true);
}

void TestBands::checkMarks() {
    RecordedStates r;
    // Style 1 with true checks the line-select detailed view and not the plain detailed one; style
    // 2 with false then moves the mark to the medium view.
    r.states.SetViewStyleChecks(1, true);
    QCOMPARE(r.checked[CmdViewDetailedLineSelect], true);
    QCOMPARE(r.checked[CmdViewDetailed], false);
    r.states.SetViewStyleChecks(2, false);
    QCOMPARE(r.checked[CmdViewMedium], true);
    QCOMPARE(r.checked[CmdViewDetailedLineSelect], false);
    // Sort key 2 checks Sort by Size only; with false as the second argument, Sort Reverse comes
    // out checked.
    r.states.SetSortChecks(2, false);
    QCOMPARE(r.checked[CmdSortSize], true);
    QCOMPARE(r.checked[CmdSortName], false);
    QCOMPARE(r.checked[CmdSortReverse], true);
    r.states.SetModifierChecks(true, false);
    QCOMPARE(r.checked[CmdCtrlKeyMode], true);
    QCOMPARE(r.checked[CmdShiftKeyMode], false);
}

void TestBands::bandsAreRearrangedByTheirGrippers() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    BarWindow w(registry);
    // The two-row height is kept so that the later return to two rows can be checked by height.
    const int twoRows = w.bar->height();
    QCOMPARE(rowsOf(w.bar->bandRecords()), QString("0 1|2"));
    BandFrame* address = w.frame(AddressBand);
    // Dragged up to the end of the row above, the address band joins it.
    dragGripper(*w.bar, address, QPoint(w.bar->width() - 10, w.frame(ToolBand)->y() + 5));
    QCOMPARE(rowsOf(w.bar->bandRecords()), QString("0 1 2"));
    QVERIFY(w.bar->height() < twoRows);
    // Sideways it resizes the band before it.
    const int before = w.bar->bandRecords()[1].width;
    // The target is 30 pixels left of the grip point in bar coordinates, so the toolbar record's
    // width drops by exactly 30.
    dragGripper(*w.bar, address, address->mapTo(w.bar, QPoint(3, 5)) - QPoint(30, 0));
    QCOMPARE(w.bar->bandRecords()[1].width, before - 30);
    // Below the bar: a row of its own again.
    dragGripper(*w.bar, address,
                QPoint(address->mapTo(w.bar, QPoint(3, 5)).x(), w.bar->height() + 10));
    QCOMPARE(rowsOf(w.bar->bandRecords()), QString("0 1|2"));
    QCOMPARE(w.bar->height(), twoRows);
    // A hidden toolbar is stored shown, at its place.
    w.bar->ToggleToolbar();
    QVERIFY(!w.bar->toolbarVisible());
    // Destroy stores the layout in the registry, so the load that follows sees the hidden
    // toolbar's record.
    w.bar->Destroy();
    const BandLayout stored = loadBandLayout(registry);
    QCOMPARE(stored.bands[1].id, 1);
    QCOMPARE(stored.bands[1].style & bandHidden, 0);
    QCOMPARE(stored.bands[2].style & bandBreak, bandBreak);
}

void TestBands::bandsAreReorderedByTheirGrippers_data() {
    // Columns: the dragged band id, the band dropped on (-1 for below the bar), where on it, and
    // the expected display order; dropping the address band into the first row leaves all three on
    // one row.
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("rows");
    QTest::newRow("address before toolbar") << 2 << 1 << "before"
                                            << "0 2 1";
    QTest::newRow("address before menu") << 2 << 0 << "before"
                                         << "2 0 1";
    QTest::newRow("address after menu") << 2 << 0 << "after"
                                        << "0 2 1";
    QTest::newRow("toolbar before menu") << 1 << 0 << "before"
                                         << "1 0|2";
    QTest::newRow("toolbar before address") << 1 << 2 << "before"
                                            << "0|1 2";
    QTest::newRow("toolbar after address") << 1 << 2 << "after"
                                           << "0|2 1";
    QTest::newRow("toolbar below the bar") << 1 << -1 << "below"
                                           << "0|2|1";
}

// The gripper is dragged with the mouse; the order is stored in display order
// and the next start builds the bands in it.
void TestBands::bandsAreReorderedByTheirGrippers() {
    QFETCH(int, band);
    QFETCH(int, target);
    QFETCH(QString, side);
    QFETCH(QString, rows);
    TestEnvironment env;
    Registry registry(env.registryFile());
    {
        BarWindow w(registry);
        // A drop below the bar ends 10 pixels under its bottom edge; otherwise "before" means 4
        // pixels inside the target's left edge and "after" 10 pixels right of its centre, both at
        // its vertical centre.
        QPoint to(20, w.bar->height() + 10);
        if (side != "below") {
            const QRect onto = w.frame(target)->geometry();
            to = QPoint(side == "before" ? onto.left() + 4 : onto.center().x() + 10,
                        onto.center().y());
        }
        dragGripper(*w.bar, w.frame(band), to);
        QCOMPARE(rowsOf(w.bar->bandRecords()), rows);
        // The window is destroyed inside the block, so the stored layout is read after it is gone.
        w.bar->Destroy();
    }
    const auto key = registry.openKey(RegRoot::CurrentUser, rebarKey);
    // CmdBands holds three 12-byte records of style, width and id as little-endian 32-bit values,
    // in display order; the third record's width is at offset 2 × 12 + 4 = 28.
    const QByteArray stored = registry.readValue(*key, "CmdBands", 48).data;
    QCOMPARE(stored.size(), 48);
    BandRecords records;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto field = [&](int n) {
            return qFromLittleEndian<std::int32_t>(stored.constData() + i * 12 + n * 4);
        };
        records[i] = BandRecord{field(0), field(1), field(2)};
    }
    QCOMPARE(rowsOf(records), rows);
    // A fresh bar over the same registry must build the bands in the stored order.
    BarWindow restarted(registry);
    QCOMPARE(rowsOf(restarted.bar->bandRecords()), rows);
}

// The icons are compiled in; coloured when enabled, grey when greyed, so the
// two states are told apart at a glance.
void TestBands::toolbarIconsTellEnabledFromGreyed() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    BandBar bar(registry);
    bar.Create();
    // Mean HSL saturation over pixels with alpha of at least 128; an image with no such pixel
    // gives 0.
    const auto saturation = [](const QPixmap& pixmap) {
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        double sum = 0;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.alpha() < 128)
                    continue;
                sum += colour.hslSaturationF();
                ++opaque;
            }
        }
        return opaque ? sum / opaque : 0.0;
    };
    int buttons = 0;
    for (QAction* action : bar.toolBar()->actions()) {
        if (action->isSeparator())
            continue;
        ++buttons;
        // Every button must offer a 16 by 16 size, and its disabled pixmap must average below 0.05
        // saturation; the tooltip names the button that fails.
        QVERIFY2(action->icon().availableSizes().contains(QSize(16, 16)),
                 qPrintable(action->toolTip()));
        const QPixmap greyed = action->icon().pixmap(QSize(16, 16), 1.0, QIcon::Disabled);
        QVERIFY2(saturation(greyed) < 0.05, qPrintable(action->toolTip()));
    }
    // Thirteen buttons, separators not counted.
    QCOMPARE(buttons, 13);
    // These five must look coloured in the normal state, above 0.3 mean saturation.
    for (int command : {CmdGoBack, CmdGoForward, CmdGoUp, CmdDelete, CmdRefresh}) {
        const QIcon icon = bar.actions().action(command)->icon();
        QVERIFY(saturation(icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal)) > 0.3);
    }
}

QTEST_MAIN(TestBands)
#include "test_bands.moc"
