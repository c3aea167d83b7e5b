/*
 * Maps file entries to indexes into one size's icon list. BuildIconCache must run first: it clears
 * everything and appends the fixed images in enum order, so each index equals its FixedImage
 * value. GetIconIndex picks a fixed image from the attributes and settings, or looks up a key in
 * the entries: the extension, or the full path for programs and shortcuts. On a miss it asks the
 * shell source for an icon, appends it to the images and records the key. RefreshIcon replaces the
 * shell icon that an existing key points at.
 */
#include "view/iconcache.h"

#include "common/viewsettings.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/shellinfo.h"
#include "platform/shortcutfile.h"
#include "view/sortorder.h"

#include <QApplication>
#include <QStyle>

namespace {

// The key of files without an extension: a text no path can be.
const QString noExtensionKey = QStringLiteral("\\\\\\");

// The theme icon comes first. The style fallback is tried only when a QApplication exists, so
// without one a missing theme icon stays null.
QIcon themed(const char* name, QStyle::StandardPixmap fallback) {
    QIcon icon = QIcon::fromTheme(QLatin1String(name));
    if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        icon = QApplication::style()->standardIcon(fallback);
    return icon;
}

// The cases must follow the FixedImage order, since BuildIconCache appends them for indexes 0 to
// 7. Any other index gives a null icon.
QIcon fixedIcon(int index) {
    switch (index) {
    case IconCache::FolderImage:
        return themed("folder", QStyle::SP_DirIcon);
    case IconCache::StorageCardImage:
        return themed("drive-removable-media", QStyle::SP_DriveFDIcon);
    case IconCache::MyDocumentsImage:
        return themed("folder-documents", QStyle::SP_DirHomeIcon);
    case IconCache::StartMenuImage:
        return themed("start-here", QStyle::SP_DesktopIcon);
    case IconCache::GenericFileImage:
        return themed("text-x-generic", QStyle::SP_FileIcon);
    case IconCache::RomFileImage:
        return themed("application-x-firmware", QStyle::SP_DriveCDIcon);
    case IconCache::NetworkImage:
        return themed("network-workgroup", QStyle::SP_DriveNetIcon);
    case IconCache::ArchiveImage:
        return themed("package-x-generic", QStyle::SP_FileIcon);
    default:
        return {};
    }
}

bool sameText(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// "\\server", with nothing after the computer's name.
bool isNetworkComputer(QString target) {
    // Drops a leading quote, so a target written as "\\server with a quote still matches.
    // "\\server\share" fails, because it has a backslash after position 2.
    if (target.startsWith(QLatin1Char('"')))
        target.remove(0, 1);
    return target.startsWith(QLatin1String("\\\\")) && target.indexOf(QLatin1Char('\\'), 2) < 0;
}

} // namespace

IconCache::IconCache(const FolderViewSettings& settings, const SpecialFolderNames& names,
                     const ArchiverLibs& archivers, Sources sources)
    : m_settings(settings), m_names(names), m_archivers(archivers), m_sources(std::move(sources)) {}

IconCache::Sources IconCache::defaultSources() {
    return Sources{[](const QString& path, bool) { return ShellInfo::fileIcon(path); },
                   [](const QString& path) { return ShortcutFile::target(path); },
                   [] { return false; }};
}

void IconCache::BuildIconCache(bool large) {
    ClearIconCache();
    m_large = large;
    for (int index = 0; index < FixedImageCount; ++index)
        m_images.push_back(fixedIcon(index));
}

void IconCache::ClearIconCache() {
    m_entries.clear();
    m_images.clear();
}

const QIcon& IconCache::image(int index) const {
    static const QIcon none;
    // Out-of-range indexes, including any index before BuildIconCache, get one shared null icon.
    return index >= 0 && index < imageCount() ? m_images[size_t(index)] : none;
}

int IconCache::GetIconIndex(const QString& name, const QString& folder, std::uint32_t attributes) {
    // Zero attributes are shown as a folder.
    if (attributes == 0)
        return FolderImage;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (name.compare(m_names.myDocuments, Qt::CaseInsensitive) == 0)
            return MyDocumentsImage;
        if (name.compare(m_names.startMenu, Qt::CaseInsensitive) == 0)
            return StartMenuImage;
        if (name.compare(m_names.network, Qt::CaseInsensitive) == 0)
            return NetworkImage;
        // Other directories that have the temporary attribute get the storage-card image.
        return (attributes & FILE_ATTRIBUTE_TEMPORARY) ? StorageCardImage : FolderImage;
    }
    if (m_settings.icons.RomIcons && (attributes & FILE_ATTRIBUTE_INROM))
        return RomFileImage;
    if (m_settings.icons.GenericIcons)
        return GenericFileImage;

    const QString extension = extensionOf(name);
    const QString fullPath = DevicePath::join(folder, name);
    const bool isShortcut = sameText(extension, ".lnk");
    QString key;
    // All files without an extension share one entry.
    if (extension.isEmpty()) {
        key = noExtensionKey;
    } else if (sameText(extension, ".exe") || isShortcut) {
        // Each program and each shortcut gets an entry of its own, so they can show their own
        // icons. Every other type shares one entry per extension.
        key = fullPath;
    } else {
        const bool lha = sameText(extension, ".lzh");
        // .lzh and .zip files show the archive image when ArchiveIcons is on. They also do when
        // archives open internally and the matching library entry in m_archivers tests true.
        if ((lha || sameText(extension, ".zip")) &&
            (m_settings.icons.ArchiveIcons ||
             (m_settings.view.OpenArchivesInternally && (lha ? m_archivers.lha : m_archivers.zip))))
            return ArchiveImage;
        key = extension;
    }
    // Checked before the cache lookup and never cached. A shortcut to a bare network computer
    // therefore always gets NetworkImage.
    if (isShortcut) {
        const auto target = m_sources.shortcutTarget(fullPath);
        if (target && isNetworkComputer(*target))
            return NetworkImage;
    }
    // Case-insensitive linear search, newest entry first.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->key.compare(key, Qt::CaseInsensitive) == 0)
            return entry->imageIndex;
    }
    // During a drag no shell icon is fetched and nothing is recorded, so the first call after the
    // drag tries again.
    if (m_sources.dragInProgress())
        return GenericFileImage;
    // A null shell icon gives GenericFileImage, and that index is still recorded for the key.
    const int index = shellImage(fullPath);
    m_entries.push_back(Entry{key, index});
    return index;
}

int IconCache::shellImage(const QString& fullPath) {
    const QIcon icon = m_sources.shellIcon(fullPath, m_large);
    if (icon.isNull())
        return GenericFileImage;
    m_images.push_back(icon);
    return imageCount() - 1;
}

void IconCache::RefreshIcon(const QString& fullPath) {
    if (m_settings.icons.GenericIcons)
        return;
    const std::uint32_t attributes = DeviceFs::attributes(fullPath);
    const int index = GetIconIndex(DevicePath::lastComponent(fullPath),
                                   DevicePath::parentOf(fullPath), attributes);
    // Fixed images are never replaced. Only indexes at or past FixedImageCount point at icons this
    // cache appended.
    if (index < FixedImageCount)
        return;
    const QIcon icon = m_sources.shellIcon(fullPath, m_large);
    // A null icon keeps the old image.
    if (!icon.isNull())
        m_images[size_t(index)] = icon;
}
