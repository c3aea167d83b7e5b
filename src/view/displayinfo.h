#pragma once

#include "view/fileitem.h"

#include <functional>

struct FolderViewSettings;
class IconCache;

// Answers the list's requests for an entry's texts and image, building each
// text on first request and caching it in the record.
class DisplayInfo {
public:
    using TypeName = std::function<QString(const QString& path)>;

    DisplayInfo(const FolderViewSettings& settings, TypeName typeName);

    // The icon cache of the current view style.
    void setIconCache(IconCache* cache) { m_iconCache = cache; }
    IconCache* iconCache() const { return m_iconCache; }

    QString text(FileItem& item, int subItem) const;
    int image(const FileItem& item) const;

private:
    const FolderViewSettings& m_settings;
    TypeName m_typeName;
    IconCache* m_iconCache = nullptr;
};
