/*
 * Qt tests for the file search dialog. They check its starting state, how the date and size
 * controls follow their check boxes, how criteria() turns the controls into a SearchCriteria, the
 * Browse button, and whole searches run through AppWindow's CmdFileSearch command. A modal dialog
 * blocks inside app.command, so the search tests build a SearchScript before sending the command.
 * The script polls on a timer until a SearchDialog is the active modal widget, fills it in, and
 * presses a button by its text. fillDevice supplies the small tree that every search runs over.
 */
#include "common/commandids.h"
#include "fileops/appwindow.h"
#include "search/searchdialog.h"
#include "testsupport/dialogscript.h"
#include "testsupport/listrows.h"
#include "view/rootdisplayname.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Two files have "report" in their names, one of them in a subfolder, and two contain "numbers".
// AppWindow also takes this function to fill its own device.
void fillDevice(TestEnvironment& env) {
    env.makeFile("\\A\\report.txt", "quarterly numbers");
    env.makeFile("\\A\\Sub\\old report.doc", "old numbers");
    env.makeFile("\\B\\notes.txt", "nothing");
}

// Fills the search dialog once it is up, then presses `button`.
class SearchScript {
public:
    // poll() runs in the constructor, so the timer is already pending when the modal dialog's
    // event loop starts and can deliver it.
    SearchScript(std::function<void(SearchDialog&)> fill, const QString& button)
        : m_fill(std::move(fill)), m_button(button), m_alive(std::make_shared<bool>(true)) {
        poll();
    }
    // Any timer still pending finds the flag false and returns without touching the destroyed
    // script.
    ~SearchScript() { *m_alive = false; }
    bool done() const { return m_done; }

private:
    // Each round re-arms a 10 ms single shot until a visible SearchDialog is up. It then runs
    // m_fill, sets m_done and clicks the first push button whose text, with mnemonic ampersands
    // removed, equals m_button. If no button matches, m_done is still true but nothing is pressed.
    void poll() {
        // The lambda holds only a weak reference, so lock() fails once m_alive has been released
        // by the destructor.
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(10, [this, alive] {
            if (!alive.lock())
                return;
            auto* dialog = qobject_cast<SearchDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                poll();
                return;
            }
            m_fill(*dialog);
            m_done = true;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                // Removing '&' turns a mnemonic label such as "&Start" into "Start".
                if (button->text().remove(QLatin1Char('&')) == m_button) {
                    button->click();
                    return;
                }
            }
        });
    }

    std::function<void(SearchDialog&)> m_fill;
    QString m_button;
    bool m_done = false;
    std::shared_ptr<bool> m_alive;
};

} // namespace

class TestSearchDialog : public QObject {
    Q_OBJECT

private slots:
    void startsAsShown_data();
    void startsAsShown();
    void conditionsFollowTheirBoxes();
    void readsTheCriteria();
    void browsePicksTheLocation_data();
    void browsePicksTheLocation();
    void startListsTheResults();
    void findingNothingShowsTheEmptyFolder();
    void cancelKeepsTheResults();
};

// An existing folder is shown as it is. An empty folder and the "File Search" results view both
// fall back to the root's display name.
void TestSearchDialog::startsAsShown_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("location");
    QTest::newRow("folder") << "\\A\\Sub"
                            << "\\A\\Sub";
    QTest::newRow("root") << "" << RootDisplayName();
    QTest::newRow("search results") << "File Search" << RootDisplayName();
}

void TestSearchDialog::startsAsShown() {
    QFETCH(QString, folder);
    QFETCH(QString, location);
    TestEnvironment env;
    fillDevice(env);
    SearchDialog dialog(nullptr, folder, "My Documents");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QString("File Search"));
    QCOMPARE(dialog.locationField()->text(), location);
    // Keyboard focus starts in the name field.
    QCOMPARE(QApplication::focusWidget(), dialog.nameField());
    QVERIFY(dialog.caseSensitiveBox()->isChecked());
    QVERIFY(dialog.subfoldersBox()->isChecked());
    QVERIFY(!dialog.dateBox()->isChecked());
    QVERIFY(!dialog.sizeBox()->isChecked());
    QStringList dateItems;
    for (int i = 0; i < dialog.dateModeList()->count(); ++i)
        dateItems.append(dialog.dateModeList()->itemText(i));
    // The date list starts with an empty item followed by three choices; the size list below
    // starts with an empty item too.
    QCOMPARE(dateItems, (QStringList{"", QString(QChar(0xFF5E)), "Before", "After"}));
    QStringList sizeItems;
    for (int i = 0; i < dialog.sizeModeList()->count(); ++i)
        sizeItems.append(dialog.sizeModeList()->itemText(i));
    QCOMPARE(sizeItems, (QStringList{"", "MIN", "MAX"}));
    // A current index of -1 means nothing is chosen yet, which criteria() reads as the first item.
    QCOMPARE(dialog.dateModeList()->currentIndex(), -1);
    QCOMPARE(dialog.sizeModeList()->currentIndex(), -1);
    QCOMPARE(dialog.sizeField()->text(), QString("0"));
    // Every condition control stays disabled until its check box is ticked.
    for (QWidget* control : std::initializer_list<QWidget*>{
             dialog.dateModeList(), dialog.firstDayPicker(), dialog.secondDayPicker(),
             dialog.sizeField(), dialog.sizeModeList()})
        QVERIFY(!control->isEnabled());
    // The second day picker is only for the range mode, so it starts hidden.
    QVERIFY(!dialog.secondDayPicker()->isVisible());
}

void TestSearchDialog::conditionsFollowTheirBoxes() {
    TestEnvironment env;
    SearchDialog dialog(nullptr, "", "My Documents");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.dateBox()->click();
    QVERIFY(dialog.dateModeList()->isEnabled());
    QVERIFY(dialog.firstDayPicker()->isEnabled());
    QVERIFY(!dialog.secondDayPicker()->isVisible());
    // Index 1 is the range entry, the only one that shows a second day; index 2 hides it again.
    dialog.dateModeList()->setCurrentIndex(1);
    QVERIFY(dialog.secondDayPicker()->isVisible());
    QVERIFY(dialog.secondDayPicker()->isEnabled());
    dialog.dateModeList()->setCurrentIndex(2);
    QVERIFY(!dialog.secondDayPicker()->isVisible());
    dialog.dateBox()->click();
    QVERIFY(!dialog.dateModeList()->isEnabled());
    dialog.sizeBox()->click();
    QVERIFY(dialog.sizeField()->isEnabled());
    QVERIFY(dialog.sizeModeList()->isEnabled());
    // Only digits go into the size.
    dialog.sizeField()->clear();
    // keyClicks types one character at a time, so the field's input filter drops "x" and "-" and
    // leaves "123".
    QTest::keyClicks(dialog.sizeField(), "1x2-3");
    QCOMPARE(dialog.sizeField()->text(), QString("123"));
}

// The name pattern comes out lower-cased ("Re?ORT*" becomes "re?ort*"), while the text keeps its
// case. Dates become yyyyMMdd keys, for example 1 March 2005 becomes "20050301". The size
// 99999999999 does not fit an int32 and comes out as its maximum, 2147483647.
void TestSearchDialog::readsTheCriteria() {
    TestEnvironment env;
    // The folder must exist, because a missing folder would be read as the root.
    env.makeFolder("\\A");
    SearchDialog dialog(nullptr, "\\A", "My Documents");
    dialog.nameField()->setText("Re?ORT*");
    dialog.textField()->setText("Numbers");
    dialog.caseSensitiveBox()->setChecked(false);
    dialog.subfoldersBox()->setChecked(false);
    dialog.dateBox()->setChecked(true);
    dialog.firstDayPicker()->setDate(QDate(2005, 3, 1));
    dialog.secondDayPicker()->setDate(QDate(2005, 3, 31));
    dialog.sizeBox()->setChecked(true);
    dialog.sizeField()->setText("99999999999");
    dialog.sizeModeList()->setCurrentIndex(2);
    SearchCriteria criteria = dialog.criteria();
    QCOMPARE(criteria.namePattern, QString("re?ort*"));
    QCOMPARE(criteria.text, QString("Numbers"));
    QVERIFY(!criteria.caseSensitive);
    QVERIFY(!criteria.subfolders);
    QCOMPARE(criteria.location, QString("\\A"));
    // Nothing chosen in a list means its first item.
    QCOMPARE(criteria.dateMode, int(SearchCriteria::SameDay));
    QCOMPARE(criteria.firstDay, QString("20050301"));
    QCOMPARE(criteria.secondDay, QString("20050331"));
    // Size list index 2 ("MAX") gives MaxSize.
    QCOMPARE(criteria.sizeMode, int(SearchCriteria::MaxSize));
    QCOMPARE(criteria.size, std::numeric_limits<std::int32_t>::max());
    // Date list index 3 ("After") gives OnOrAfter. Unticking the size box gives NoSize whatever
    // its list shows.
    dialog.dateModeList()->setCurrentIndex(3);
    dialog.sizeBox()->setChecked(false);
    criteria = dialog.criteria();
    QCOMPARE(criteria.dateMode, int(SearchCriteria::OnOrAfter));
    QCOMPARE(criteria.sizeMode, int(SearchCriteria::NoSize));
}

// Browse opens at the typed folder if it exists, otherwise at the root. The script presses OK
// without moving, so the starting place is what gets chosen.
void TestSearchDialog::browsePicksTheLocation_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("opens at the typed folder") << "\\A\\Sub"
                                               << "\\A\\Sub";
    QTest::newRow("else at the root") << "\\Gone" << RootDisplayName();
}

void TestSearchDialog::browsePicksTheLocation() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    TestEnvironment env;
    fillDevice(env);
    SearchDialog dialog(nullptr, "", "My Documents");
    dialog.locationField()->setText(typed);
    // The browse dialog is modal, so the script must be armed before the click.
    DialogScript script({{"File Search", "OK"}});
    dialog.browseButton()->click();
    QVERIFY(script.finished());
    QCOMPARE(dialog.locationField()->text(), chosen);
}

// The view starts in \B, but the location "\\" widens the search to the whole device. The
// upper-case name still finds both report files because the name is folded.
void TestSearchDialog::startListsTheResults() {
    AppWindow app(fillDevice, "\\B");
    SearchScript script(
        [](SearchDialog& dialog) {
            dialog.nameField()->setText("REPORT");
            dialog.locationField()->setText("\\");
        },
        "Start");
    app.command(CmdFileSearch);
    // done() confirms the script ran inside the modal loop before command() returned.
    QVERIFY(script.done());
    QCOMPARE(app.view().currentPath(), QString("File Search"));
    QStringList names = rowNames(app.view());
    // Only which rows appear is checked here, not their order, so the names are sorted first.
    names.sort();
    QCOMPARE(names, (QStringList{"old report.doc", "report.txt"}));
}

// Text found in no file still switches the view to "File Search", now holding no rows.
void TestSearchDialog::findingNothingShowsTheEmptyFolder() {
    AppWindow app(fillDevice, "\\A");
    SearchScript script([](SearchDialog& dialog) { dialog.textField()->setText("absent"); },
                        "Start");
    app.command(CmdFileSearch);
    QVERIFY(script.done());
    QCOMPARE(app.view().currentPath(), QString("File Search"));
    QCOMPARE(app.view().model().size(), 0);
}

// The results are seeded with one entry. Pressing Cancel must leave both that entry and the
// current folder untouched.
void TestSearchDialog::cancelKeepsTheResults() {
    AppWindow app(fillDevice, "\\A");
    app.view().searchResults().push_back(FoundEntry{"\\B", "notes.txt"});
    SearchScript script([](SearchDialog& dialog) { dialog.nameField()->setText("report"); },
                        "Cancel");
    app.command(CmdFileSearch);
    QVERIFY(script.done());
    QCOMPARE(app.view().currentPath(), QString("\\A"));
    QCOMPARE(app.view().searchResults().size(), std::size_t(1));
}

QTEST_MAIN(TestSearchDialog)
#include "test_searchdialog.moc"
