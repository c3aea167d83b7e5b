/*
 * Shows the number of folders, files and bytes under a property context's entries, on a tab of the
 * property sheet. The constructor only lays out empty labels. The first showEvent calls count
 * once, which tallies either the whole device or the listed entries under a wait cursor and then
 * fills the labels. The page keeps a reference to the context, so the context must outlive it.
 */
#include "properties/contentspage.h"

#include "fileops/countentries.h"
#include "platform/waitcursor.h"
#include "properties/pagelayout.h"
#include "properties/propscontext.h"
#include "view/formats.h"
#include "view/rootdisplayname.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

ContentsPage::ContentsPage(const PropsContext& context, QWidget* parent)
    : QWidget(parent), m_context(context),
      m_folders(PageLayout::valueLabel(QStringLiteral("folders"), this)),
      m_files(PageLayout::valueLabel(QStringLiteral("files"), this)),
      m_size(PageLayout::valueLabel(QStringLiteral("size"), this)),
      m_bytes(PageLayout::valueLabel(QStringLiteral("bytes"), this)) {
    auto* location = PageLayout::valueLabel(QStringLiteral("location"), this);
    // An empty folder means the entries sit at the root, which has no path of its own to show.
    location->setText(context.folder.isEmpty() ? RootDisplayName() : context.folder);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Location:"), this), 0, 0);
    grid->addWidget(location, 0, 1);
    grid->addWidget(m_folders, 1, 1);
    grid->addWidget(m_files, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Size:"), this), 3, 0);
    grid->addWidget(m_size, 3, 1);
    grid->addWidget(m_bytes, 4, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
}

void ContentsPage::showEvent(QShowEvent* event) {
    if (!m_counted) {
        // The flag is set before counting, so hiding the page and showing it again never repeats
        // the count.
        m_counted = true;
        count();
    }
    QWidget::showEvent(event);
}

void ContentsPage::count() {
    EntryTally tally;
    {
        WaitCursor wait;
        // The wait cursor lasts only for the count inside the braces. The root is counted from the
        // empty device path, anything else from its entry list.
        tally = m_context.root ? CountTree(QString()) : CountContents(m_context.entries);
    }
    // One folder shown alone is not its own subfolder.
    if (m_context.entries.size() == 1 && m_context.entries.front().kind == Folder)
        --tally.folders;

    m_folders->setText(QStringLiteral("Folders : %1").arg(tally.folders));
    m_files->setText(QStringLiteral("Files : %1").arg(tally.files));
    m_size->setText(formatSize(tally.bytes, QStringLiteral("%s KB"), QStringLiteral("%s MB")));
    m_bytes->setText(QStringLiteral("(%1 bytes)").arg(formatCount(std::int64_t(tally.bytes))));
}
