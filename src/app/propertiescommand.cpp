// The Properties command: the sheet of the selected entries, else of the
// folder shown (the device itself at the root), and the list afterwards.

#include "app/appframe.h"
#include "fileops/collectselection.h"
#include "platform/devicepath.h"
#include "properties/propscontext.h"
#include "properties/showproperties.h"

void AppFrame::showProperties() {
    std::vector<FileOpEntry> entries = CollectSelection(m_folderView);
    const QString& shown = m_folderView.currentPath();
    if (!entries.empty()) {
        PropsContext context = PropsContext::ofSelection(std::move(entries));
        if (ShowProperties(this, m_folderView, context))
            m_folderView.list(context.folder, 1);
        return;
    }
    // Nothing but the ".." row can be selected here: it stands for the device.
    if (shown.isEmpty() || m_folderView.selection().hasSelection()) {
        PropsContext context = PropsContext::ofRoot();
        if (ShowProperties(this, m_folderView, context))
            m_folderView.list(QString(), 1);
        return;
    }
    PropsContext context = PropsContext::ofFolder(shown);
    if (ShowProperties(this, m_folderView, context))
        m_folderView.list(DevicePath::join(context.folder, context.newName), 1);
}
