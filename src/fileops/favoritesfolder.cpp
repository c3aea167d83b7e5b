/*
 * Reads the favorites folder tree into the structure the menu is built from. FavoritesReader
 * recurses through the subfolders and sorts each folder's names. All the folders draw from one
 * shared entry budget.
 */
#include "fileops/favoritesfolder.h"

#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/fileattributes.h"
#include "platform/filenames.h"
#include "view/sortorder.h"

#include <algorithm>

namespace {

class FavoritesReader {
public:
    explicit FavoritesReader(Favorites& result) : m_result(result) {}

    // Fills `menu` from `folder`; false when the folder has no entry at all.
    bool fill(FavoritesFolder& menu, const QString& folder) {
        QStringList subfolders;
        QStringList files;
        bool any = false;
        DeviceFs::enumerateFolder(folder, [&](const FindData& data) {
            any = true;
            // Files without an extension are left out; folders are kept whatever their name.
            if (data.attributes & FILE_ATTRIBUTE_DIRECTORY)
                subfolders.append(data.name);
            else if (!extensionOf(data.name).isEmpty())
                files.append(data.name);
        });
        // A folder lists in no particular order; the menus are in name order.
        const auto byName = [](const QString& a, const QString& b) {
            return compareNames(a, b) < 0;
        };
        std::sort(subfolders.begin(), subfolders.end(), byName);
        std::sort(files.begin(), files.end(), byName);

        for (const QString& name : subfolders) {
            // Once the budget is spent, this folder and every parent stop, yet any stays true, so
            // a cut-off menu is still kept.
            if (!takeEntry())
                return any;
            FavoritesFolder sub;
            sub.name = name;
            if (fill(sub, DevicePath::join(folder, name)))
                menu.folders.push_back(std::move(sub));
            else
                --m_entries; // no menu for an empty folder
        }
        for (const QString& name : files) {
            if (!takeEntry())
                return any;
            // The index is taken before the path is appended, so it is that path's position in
            // paths.
            menu.items.push_back({withoutExtension(name), int(m_result.paths.size())});
            m_result.paths.append(DevicePath::join(folder, name));
        }
        return any;
    }

private:
    bool takeEntry() {
        // Equality is enough because the count rises one at a time and stops at
        // maxFavoriteEntries.
        if (m_entries == maxFavoriteEntries)
            return false;
        ++m_entries;
        return true;
    }

    Favorites& m_result;
    int m_entries = 0;
};

} // namespace

Favorites readFavorites(const QString& folder) {
    Favorites result;
    result.top.name = DevicePath::lastComponent(folder);
    result.hasEntries = FavoritesReader(result).fill(result.top, folder);
    return result;
}
