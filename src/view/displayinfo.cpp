/*
 * Turns a FileItem into the list's column texts and its icon index. A parent link shows only its
 * name and a folder its name and the type "Folder"; file texts are built on first request and
 * stored in the item's CachedText fields, so text() writes into the item while DisplayInfo itself
 * stays const.
 */
#include "view/displayinfo.h"

#include "common/viewsettings.h"
#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "view/formats.h"
#include "view/iconcache.h"

namespace {
enum SubItem { NameText = 0, SizeText = 1, TypeText = 2, DateText = 3 };
}

DisplayInfo::DisplayInfo(const FolderViewSettings& settings, TypeName typeName)
    : m_settings(settings), m_typeName(std::move(typeName)) {}

QString DisplayInfo::text(FileItem& item, int subItem) const {
    switch (item.kind) {
    case ParentLink:
        return subItem == NameText ? item.name : QString();
    case Folder:
        if (subItem == NameText)
            return item.name;
        return subItem == TypeText ? QStringLiteral("Folder") : QString();
    case File:
        break;
    }
    switch (subItem) {
    case NameText:
        if (!item.displayName.isNull())
            return item.displayName;
        // With extensions shown the raw name is returned and nothing is cached; with them hidden
        // the shortened name is cached.
        if (!m_settings.view.HideExtensions)
            return item.name;
        item.displayName = withoutExtension(item.name);
        return item.displayName;
    case SizeText:
        if (item.sizeText.isNull())
            item.sizeText = formatSize(item.size, QStringLiteral("%s KB"), QStringLiteral("%s MB"));
        return item.sizeText;
    case TypeText:
        if (item.typeText.isNull())
            item.typeText = m_typeName(DevicePath::join(item.folder, item.name)).left(79);
        // An empty answer is cached as empty, not asked again.
        if (item.typeText.isNull())
            item.typeText = QLatin1String("");
        return item.typeText;
    case DateText:
        if (item.dateText.isNull())
            item.dateText =
                formatDate(FileTimes::localFieldsOf(item.time), m_settings.TimeStump != 0);
        return item.dateText;
    default:
        return {};
    }
}

int DisplayInfo::image(const FileItem& item) const {
    // A preset icon index comes first; otherwise the icon cache is asked, and without a cache -1
    // is returned.
    if (item.iconIndex != -1)
        return item.iconIndex;
    if (!m_iconCache)
        return -1;
    return m_iconCache->GetIconIndex(item.name, item.folder, item.attributes);
}
