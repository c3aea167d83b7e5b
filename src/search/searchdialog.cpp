/*
 * Builds the File Search dialog and turns its controls into a SearchCriteria. The constructor
 * fills the lists, sets the defaults and wires the Date and Size boxes to the update methods,
 * which enable or disable their controls. criteria() is read after the dialog is accepted: it
 * folds the name, resolves the typed location through SearchLocation, and fills the date and size
 * fields only when their boxes are checked. Browse opens a folder picker at the current location
 * and writes the choice back as text.
 */
#include "search/searchdialog.h"

#include "platform/dialogplacement.h"
#include "search/matchentry.h"
#include "search/matchname.h"
#include "search/runsearch.h"
#include "tree/folderbrowsedialog.h"
#include "view/folderview.h"
#include "view/rootdisplayname.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int fieldChars = 259;
constexpr int sizeChars = 31;
const QString title = QStringLiteral("File Search");

// The typed size in KB; digits only, so at worst too large, which saturates.
std::int32_t sizeOf(const QString& digits) {
    std::int64_t value = 0;
    for (const QChar c : digits.left(sizeChars)) {
        if (!c.isDigit())
            break;
        // Multiplying before the clamp cannot overflow: value never exceeds INT32_MAX, so value *
        // 10 + 9 stays well inside 64 bits. For "12a3" the loop stops at the letter and gives 12,
        // eleven nines give 2147483647, and an empty field gives 0.
        value = std::min<std::int64_t>(value * 10 + c.digitValue(),
                                       std::numeric_limits<std::int32_t>::max());
    }
    return std::int32_t(value);
}

// The mode of a condition: the list's item plus one, the first when none is chosen.
int modeOf(const QComboBox* list) {
    // Both lists start with an empty first item, so index -1 and index 0 both give 1. In the date
    // list the four items give SameDay, BetweenDays, OnOrBefore and OnOrAfter; in the size list
    // the three items give EqualSize, MinSize and MaxSize.
    return list->currentIndex() < 0 ? 1 : list->currentIndex() + 1;
}

} // namespace

SearchDialog::SearchDialog(QWidget* mainWindow, const QString& startFolder,
                           const QString& myDocumentsName)
    : QDialog(mainWindow), m_mainWindow(mainWindow), m_myDocumentsName(myDocumentsName),
      m_name(new QLineEdit(this)), m_text(new QLineEdit(this)),
      m_caseSensitive(new QCheckBox(QStringLiteral("Case sensitive"), this)),
      m_location(new QLineEdit(this)),
      m_browse(new QPushButton(QStringLiteral("&Browse..."), this)),
      m_subfolders(new QCheckBox(QStringLiteral("Search inside subfolders"), this)),
      m_date(new QCheckBox(QStringLiteral("Date"), this)), m_dateMode(new QComboBox(this)),
      m_firstDay(new QDateEdit(QDate::currentDate(), this)),
      m_secondDay(new QDateEdit(QDate::currentDate(), this)),
      m_size(new QCheckBox(QStringLiteral("Size"), this)), m_sizeValue(new QLineEdit(this)),
      m_sizeMode(new QComboBox(this)) {
    setWindowTitle(title);
    for (QLineEdit* field : {m_name, m_text, m_location})
        field->setMaxLength(fieldChars);
    // An empty start folder or the search results view shows the root's display name, which
    // SearchLocation later turns back into the root because it names no existing folder.
    m_location->setText(startFolder.isEmpty() || startFolder == FolderView::SearchFolder
                            ? RootDisplayName()
                            : startFolder);
    m_dateMode->addItems(
        {QString(), QStringLiteral("\uFF5E"), QStringLiteral("Before"), QStringLiteral("After")});
    // No item is chosen at first, and modeOf treats that like the first item.
    m_dateMode->setCurrentIndex(-1);
    for (QDateEdit* picker : {m_firstDay, m_secondDay})
        picker->setCalendarPopup(true);
    m_sizeValue->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_sizeValue->setAlignment(Qt::AlignRight);
    m_sizeValue->setText(QStringLiteral("0"));
    m_sizeMode->addItems({QString(), QStringLiteral("MIN"), QStringLiteral("MAX")});
    m_sizeMode->setCurrentIndex(-1);
    m_caseSensitive->setChecked(true);
    m_subfolders->setChecked(true);
    // Keeps Start the default button, so Enter in a field starts the search instead of browsing.
    m_browse->setAutoDefault(false);

    auto* start = new QPushButton(QStringLiteral("&Start"), this);
    start->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(start, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &SearchDialog::browse);
    connect(m_date, &QCheckBox::toggled, this, &SearchDialog::updateDateControls);
    connect(m_dateMode, &QComboBox::currentIndexChanged, this, &SearchDialog::updateDateControls);
    connect(m_size, &QCheckBox::toggled, this, &SearchDialog::updateSizeControls);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Text"), this), 1, 0);
    grid->addWidget(m_text, 1, 1);
    grid->addWidget(m_caseSensitive, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Location"), this), 2, 0);
    grid->addWidget(m_location, 2, 1);
    grid->addWidget(m_browse, 2, 2);
    grid->addWidget(m_subfolders, 3, 1, 1, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateMode);
    dateRow->addWidget(m_firstDay);
    dateRow->addWidget(m_secondDay);
    dateRow->addStretch();
    grid->addWidget(m_date, 4, 0);
    grid->addLayout(dateRow, 4, 1, 1, 2);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_sizeValue);
    sizeRow->addWidget(new QLabel(QStringLiteral("KB"), this));
    sizeRow->addWidget(m_sizeMode);
    sizeRow->addStretch();
    grid->addWidget(m_size, 5, 0);
    grid->addLayout(sizeRow, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    // Run once by hand so the unchecked Date and Size boxes disable their controls from the start,
    // and the second day stays hidden while no date item is chosen.
    updateDateControls();
    updateSizeControls();
    m_name->setFocus();
    centreOnMainWindow(this, mainWindow);
}

SearchCriteria SearchDialog::criteria() const {
    SearchCriteria criteria;
    // Only the name is folded, as SearchCriteria expects; the text keeps its case and the
    // case-sensitive box decides how it is matched.
    criteria.namePattern = foldName(m_name->text().left(fieldChars));
    criteria.text = m_text->text().left(fieldChars);
    criteria.caseSensitive = m_caseSensitive->isChecked();
    criteria.location = SearchLocation(m_location->text());
    criteria.subfolders = m_subfolders->isChecked();
    // With a box unchecked, its mode stays NoDate or NoSize and the related fields keep their
    // defaults.
    if (m_date->isChecked()) {
        criteria.dateMode = modeOf(m_dateMode);
        criteria.firstDay = DateKey(m_firstDay->date());
        criteria.secondDay = DateKey(m_secondDay->date());
    }
    if (m_size->isChecked()) {
        criteria.sizeMode = modeOf(m_sizeMode);
        criteria.size = sizeOf(m_sizeValue->text());
    }
    return criteria;
}

void SearchDialog::browse() {
    FolderPicker picker{title, QString()};
    // The picker opens at the folder the field currently resolves to, which is the root when the
    // text names no existing folder. Any result other than 1 leaves the field as it was.
    if (BrowseForFolder(m_mainWindow, picker, SearchLocation(m_location->text()),
                        m_myDocumentsName) != 1)
        return;
    // An empty result is the root, shown by its display name as at construction.
    m_location->setText(picker.result.isEmpty() ? RootDisplayName() : picker.result);
}

void SearchDialog::updateDateControls() {
    const bool on = m_date->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(m_dateMode), static_cast<QWidget*>(m_firstDay),
                             static_cast<QWidget*>(m_secondDay)})
        control->setEnabled(on);
    // Only item 1, which modeOf turns into BetweenDays, shows the second day. This runs on the
    // list's index change as well as on the box toggling.
    m_secondDay->setVisible(m_dateMode->currentIndex() == 1);
}

void SearchDialog::updateSizeControls() {
    const bool on = m_size->isChecked();
    m_sizeValue->setEnabled(on);
    m_sizeMode->setEnabled(on);
}
