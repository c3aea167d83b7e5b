#pragma once

#include "archive/archiverlibs.h"

#include <QIcon>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct FolderViewSettings;

// The names that give folders their special icons wherever they lie.
struct SpecialFolderNames {
    QString myDocuments = QStringLiteral("My Documents");
    QString startMenu = QStringLiteral("Start Menu");
    QString network = QStringLiteral("Network");
};

// The icons of one size: eight fixed images, then one shell icon per
// extension (per file for programs and shortcuts), kept until rebuilt.
class IconCache {
public:
    enum FixedImage {
        FolderImage = 0,
        StorageCardImage = 1,
        MyDocumentsImage = 2,
        StartMenuImage = 3,
        GenericFileImage = 4,
        RomFileImage = 5,
        NetworkImage = 6,
        ArchiveImage = 7,
        FixedImageCount = 8,
    };

    // Where the cache gets what it does not own; tests replace these.
    struct Sources {
        std::function<QIcon(const QString& path, bool large)> shellIcon;
        std::function<std::optional<QString>(const QString& shortcutPath)> shortcutTarget;
        std::function<bool()> dragInProgress;
    };

    IconCache(const FolderViewSettings& settings, const SpecialFolderNames& names,
              const ArchiverLibs& archivers, Sources sources = defaultSources());

    static Sources defaultSources();

    void BuildIconCache(bool large);
    void ClearIconCache();
    int GetIconIndex(const QString& name, const QString& folder, std::uint32_t attributes);
    void RefreshIcon(const QString& fullPath);

    bool isLarge() const { return m_large; }
    int imageCount() const { return int(m_images.size()); }
    const QIcon& image(int index) const;
    int entryCount() const { return int(m_entries.size()); }

private:
    struct Entry {
        QString key;
        int imageIndex;
    };

    int shellImage(const QString& fullPath);

    const FolderViewSettings& m_settings;
    const SpecialFolderNames& m_names;
    const ArchiverLibs& m_archivers;
    Sources m_sources;
    bool m_large = false;
    std::vector<QIcon> m_images;
    std::vector<Entry> m_entries; // oldest first; looked up newest first
};
