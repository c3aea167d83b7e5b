/*
 * Options page for the archive format and extraction. Two radio buttons in a button group carry
 * the format ids. A path edit holds the extraction folder, and four check boxes bind to view
 * settings through m_checks. load disables the format of each missing archiver and greys out the
 * rest when there is none. apply writes the format, the folder and the boxes back.
 */
#include "options/compressionpage.h"

#include "common/viewsettings.h"
#include "options/pathedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The stored ArchiveFormat values, also used as the button group's ids.
constexpr int lhaFormat = 1;
constexpr int zipFormat = 2;
} // namespace

CompressionPage::CompressionPage(FolderViewSettings& settings, const ArchiverLibs& archivers,
                                 QWidget* parent)
    : OptionsPage(parent), m_settings(settings), m_archivers(archivers),
      m_lha(new QRadioButton(QStringLiteral("LHA"), this)),
      m_zip(new QRadioButton(QStringLiteral("ZIP"), this)), m_formats(new QButtonGroup(this)),
      m_folder(pathEdit(QStringLiteral("CompressFolder"), this)) {
    m_lha->setObjectName(QStringLiteral("LHA"));
    m_zip->setObjectName(QStringLiteral("ZIP"));
    m_formats->addButton(m_lha, lhaFormat);
    m_formats->addButton(m_zip, zipFormat);
    auto* formatBox = new QGroupBox(QStringLiteral("Compression format"), this);
    auto* formatRow = new QHBoxLayout(formatBox);
    formatRow->addWidget(m_lha);
    formatRow->addWidget(m_zip);
    formatRow->addStretch();

    ViewSettings& view = settings.view;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formatBox);
    auto* label = new QLabel(QStringLiteral("Folder for extracted files:"), this);
    label->setBuddy(m_folder);
    layout->addWidget(label);
    layout->addWidget(m_folder);
    layout->addWidget(m_checks.add(QStringLiteral("OpenExtractFolder"),
                                   QStringLiteral("Always open extract folder"),
                                   view.OpenExtractFolder, this));
    layout->addWidget(m_checks.add(QStringLiteral("ExtractInPlace"),
                                   QStringLiteral("Extract in place"), view.ExtractInPlace, this));
    layout->addWidget(m_checks.add(QStringLiteral("AutoCreateFolder"),
                                   QStringLiteral("Automatic folder creation"),
                                   view.AutoCreateFolder, this));
    layout->addWidget(m_checks.add(QStringLiteral("OpenArchivesInternally"),
                                   QStringLiteral("Open archives with Tolvane+"),
                                   view.OpenArchivesInternally, this));
    layout->addStretch();
}

void CompressionPage::load() {
    const int format = m_settings.view.ArchiveFormat;
    // Both may be off: a missing archiver's choice, or a stored format that is neither.
    m_formats->setExclusive(false);
    // Example: ArchiveFormat 2 with no ZIP archiver leaves both buttons off.
    m_lha->setChecked(format == lhaFormat && m_archivers.lha);
    m_zip->setChecked(format == zipFormat && m_archivers.zip);
    // With exclusivity back on, a group with both buttons off stays that way until the user picks
    // one.
    m_formats->setExclusive(true);
    m_lha->setEnabled(m_archivers.lha);
    m_zip->setEnabled(m_archivers.zip);

    m_folder->setText(m_settings.compressFolder);
    m_checks.load();
    // Without any archiver the folder and the four boxes are greyed out. They still show their
    // loaded values.
    const bool any = m_archivers.AnyArchiver();
    m_folder->setEnabled(any);
    m_checks.setEnabled(any);
}

void CompressionPage::apply() {
    // Any state but LHA checked stores ZIP, so a page shown with neither button on writes 2 on OK.
    m_settings.view.ArchiveFormat = m_lha->isChecked() ? lhaFormat : zipFormat;
    m_settings.compressFolder = m_folder->text();
    m_checks.apply();
}
