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

namespace {

EntryTally countOf(const PropsContext& context) {
    WaitCursor wait;
    if (context.root)
        return CountTree(QString());
    return CountContents(context.entries);
}

} // namespace

ContentsPage::ContentsPage(const PropsContext& context, QWidget* parent) : QWidget(parent) {
    EntryTally tally = countOf(context);
    // One folder shown alone is not its own subfolder.
    if (context.entries.size() == 1 && context.entries.front().kind == Folder)
        --tally.folders;

    auto* location = PageLayout::valueLabel(QStringLiteral("location"), this);
    location->setText(context.folder.isEmpty() ? RootDisplayName() : context.folder);
    auto* folders = PageLayout::valueLabel(QStringLiteral("folders"), this);
    folders->setText(QStringLiteral("Folders : %1").arg(tally.folders));
    auto* files = PageLayout::valueLabel(QStringLiteral("files"), this);
    files->setText(QStringLiteral("Files : %1").arg(tally.files));
    auto* size = PageLayout::valueLabel(QStringLiteral("size"), this);
    size->setText(formatSize(tally.bytes, QStringLiteral("%s KB"), QStringLiteral("%s MB")));
    auto* bytes = PageLayout::valueLabel(QStringLiteral("bytes"), this);
    bytes->setText(QStringLiteral("(%1 bytes)").arg(formatCount(std::int64_t(tally.bytes))));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Location:"), this), 0, 0);
    grid->addWidget(location, 0, 1);
    grid->addWidget(folders, 1, 1);
    grid->addWidget(files, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Size:"), this), 3, 0);
    grid->addWidget(size, 3, 1);
    grid->addWidget(bytes, 4, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
}
