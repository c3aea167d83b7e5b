#include "bands/bandbar.h"
#include "bands/bandframe.h"
#include "bands/bandlayout.h"
#include "bands/commandstates.h"
#include "bands/recentlist.h"
#include "common/commandids.h"
#include "platform/registry.h"
#include "testsupport/testenvironment.h"

#include <QTest>

namespace {

const QString rebarKey = "Software\\Marrowby\\Tolvane+\\Settings\\Rebar";

// Records what the state updates set.
struct RecordedStates {
    QMap<int, bool> enabled;
    QMap<int, bool> checked;
    CommandStates states{
        CommandStates::Sink{[this](int command, bool on) { enabled[command] = on; },
                            [this](int command, bool on) { checked[command] = on; }}};
};

const QList<int> fileCommands = {CmdParameters, CmdShortcut, CmdDelete,   CmdRename,
                                 CmdProperties, CmdCopyTo,   CmdMoveTo,   CmdSendShortcutTo,
                                 CmdCut,        CmdCopy,     CmdCopyName, CmdCopyPath};

} // namespace

class TestBands : public QObject {
    Q_OBJECT

private slots:
    void firstStartLayout();
    void storedLayoutIsValidated_data();
    void storedLayoutIsValidated();
    void layoutSavesWithoutHiddenBits();
    void recentListKeepsFiveInOrder();
    void listSelectionTable_data();
    void listSelectionTable();
    void searchFolderGraysCreation();
    void archiveItemsFollowTheArchivers();
    void treeAndAddressFocus();
    void checkMarks();
    void bandsAreRearrangedByTheirGrippers();
};

void TestBands::firstStartLayout() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const BandLayout layout = loadBandLayout(registry);
    QCOMPARE(layout.bands, BandLayout::firstStartBands());
    QCOMPARE(layout.bands[0], (BandRecord{4, 380, 0}));
    QCOMPARE(layout.bands[2], (BandRecord{5, 140, 2}));
    QVERIFY(!layout.hasAddrPos);
    QVERIFY(registry.openKey(RegRoot::CurrentUser, rebarKey));
}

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
    for (int i = 0; i < 3; ++i)
        stored[size_t(i)] = BandRecord{i == 1 ? 5 : 4, 100 + i, ids[i]};
    const auto key = registry.createKey(RegRoot::CurrentUser, rebarKey);
    registry.writeValue(*key, "CmdBands", REG_BINARY, encodeBands(stored));
    const BandLayout layout = loadBandLayout(registry);
    QCOMPARE(layout.bands, valid ? stored : BandLayout::fallbackBands());
    if (!valid)
        QCOMPARE(layout.bands[0].width, 230);
}

void TestBands::layoutSavesWithoutHiddenBits() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const BandRecords bands = {BandRecord{4 | 0x100, 300, 0}, BandRecord{5 | 8, 200, 1},
                               BandRecord{4, 150, 2}};
    saveBandLayout(registry, bands, StoredRect::of(QRect(10, 20, 640, 52)));
    const BandLayout layout = loadBandLayout(registry);
    QCOMPARE(layout.bands[0], (BandRecord{4, 300, 0}));
    QCOMPARE(layout.bands[1], (BandRecord{5, 200, 1}));
    QVERIFY(layout.hasAddrPos);
    QCOMPARE(layout.addrPos, (StoredRect{10, 20, 650, 72}));
    const auto key = registry.openKey(RegRoot::CurrentUser, rebarKey);
    QCOMPARE(registry.readValue(*key, "ToolPos", 16).size, 16u);
    // "m_rcTool" is read but never written.
    QVERIFY(!layout.hasToolPos);
    registry.writeValue(*key, "m_rcTool", REG_BINARY, encodeRect(StoredRect{1, 2, 3, 4}));
    QCOMPARE(loadBandLayout(registry).toolPos, (StoredRect{1, 2, 3, 4}));
}

void TestBands::recentListKeepsFiveInOrder() {
    QStringList list;
    for (const char* path : {"\\A", "\\B", "\\a", "\\C"})
        list = RecentList::withAddress(list, path);
    QCOMPARE(list, QStringList({"\\C", "\\a", "\\B"}));

    TestEnvironment env;
    Registry registry(env.registryFile());
    for (int visit = 1; visit <= 12; ++visit)
        list = RecentList::withAddress(list, QString("\\F%1").arg(visit));
    RecentList::save(registry, list);
    QCOMPARE(RecentList::load(registry), QStringList({"\\F12", "\\F11", "\\F10", "\\F9", "\\F8"}));
    // Fewer entries leave the older stored values as they were.
    RecentList::save(registry, {"\\New"});
    QCOMPARE(RecentList::load(registry), QStringList({"\\New", "\\F11", "\\F10", "\\F9", "\\F8"}));
}

void TestBands::listSelectionTable_data() {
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
    r.states.setPreferredAppCount(2);
    r.states.UpdateForListSelection({count, parent, firstIsFile}, "\\Docs");
    QCOMPARE(r.enabled[CmdOpen], open);
    for (int command : ::fileCommands)
        QCOMPARE(r.enabled.value(command), fileCommands);
    for (int command : {int(CmdSendIr), int(CmdChooseProgram), 50000, 50001})
        QCOMPARE(r.enabled.value(command), fileOnly);
    QVERIFY(!r.enabled.contains(50002));
    QCOMPARE(r.enabled[CmdNewFolder], true);
}

void TestBands::searchFolderGraysCreation() {
    RecordedStates r;
    r.states.setArchivers(false, true);
    r.states.SetPasteEnabled(true, true);
    r.states.UpdateForListSelection({1, false, true}, "File Search");
    for (int command : {CmdShortcut, CmdNewFolder, CmdPasteShortcut, CmdArchive})
        QCOMPARE(r.enabled[command], false);
    QCOMPARE(r.enabled[CmdDelete], true);
    QCOMPARE(r.enabled[CmdPaste], true);
    r.states.UpdateForListSelection({1, false, true}, "\\Docs");
    QCOMPARE(r.enabled[CmdNewFolder], true);
    QCOMPARE(r.enabled[CmdShortcut], true);
}

void TestBands::archiveItemsFollowTheArchivers() {
    RecordedStates r;
    r.states.UpdateArchiveItems();
    QCOMPARE(r.enabled[CmdArchive], false);
    QCOMPARE(r.enabled[CmdExtract], false);
    r.states.setArchivers(true, false);
    r.states.UpdateArchiveItems(); // ZIP chosen, only LHA present
    QCOMPARE(r.enabled[CmdArchive], false);
    QCOMPARE(r.enabled[CmdExtract], true);
    r.states.setArchiveFormat(1);
    r.states.UpdateArchiveItems();
    QCOMPARE(r.enabled[CmdArchive], true);
}

void TestBands::treeAndAddressFocus() {
    RecordedStates r;
    r.states.setPreferredAppCount(1);
    r.states.UpdateForTreeFocus();
    QCOMPARE(r.enabled[CmdOpen], true);
    for (int command : fileCommands)
        QCOMPARE(r.enabled[command], true);
    QCOMPARE(r.enabled[CmdSendIr], false);
    QCOMPARE(r.enabled[50000], false);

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
    r.states.UpdatePasteFromFiles(true);
    QCOMPARE(r.enabled[CmdPaste], true);
    QCOMPARE(r.enabled[CmdPasteShortcut], true);
}

void TestBands::checkMarks() {
    RecordedStates r;
    r.states.SetViewStyleChecks(1, true);
    QCOMPARE(r.checked[CmdViewDetailedLineSelect], true);
    QCOMPARE(r.checked[CmdViewDetailed], false);
    r.states.SetViewStyleChecks(2, false);
    QCOMPARE(r.checked[CmdViewMedium], true);
    QCOMPARE(r.checked[CmdViewDetailedLineSelect], false);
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
    BandBar bar(registry);
    bar.Create();
    bar.resize(800, bar.sizeHint().height());
    QCoreApplication::processEvents();
    const int twoRows = bar.height();
    QList<BandFrame*> frames = bar.findChildren<BandFrame*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(frames.size(), 3);
    BandFrame* address = frames[2];
    // Dragging the address band up joins the row above: one row left.
    emit address->dragged(QPoint(0, -20));
    QVERIFY(bar.height() < twoRows);
    QCOMPARE(bar.bandRecords()[2].style & bandBreak, 0);
    // Sideways it resizes the band before it.
    const int before = bar.bandRecords()[1].width;
    emit address->dragged(QPoint(-30, 0));
    QCOMPARE(bar.bandRecords()[1].width, before - 30);
    // Down again: its own row.
    emit address->dragged(QPoint(0, 20));
    QCOMPARE(bar.height(), twoRows);
    // A hidden toolbar is stored shown, at its place.
    bar.ToggleToolbar();
    QVERIFY(!bar.toolbarVisible());
    bar.Destroy();
    const BandLayout stored = loadBandLayout(registry);
    QCOMPARE(stored.bands[1].id, 1);
    QCOMPARE(stored.bands[1].style & bandHidden, 0);
    QCOMPARE(stored.bands[2].style & bandBreak, bandBreak);
}

QTEST_MAIN(TestBands)
#include "test_bands.moc"
