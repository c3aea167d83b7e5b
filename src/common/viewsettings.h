#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Registry;

// The list's settings, stored as one 88-byte block "ListView" of 22
// little-endian 32-bit fields in this order.
struct ViewSettings {
    std::int32_t SortKey = 0; // 0 name, 1 type, 2 size, 3 date
    std::int32_t SortAscending = 1;
    std::int32_t ViewStyle = 1;     // 0 large icons, 1 details, 2 small icons, 3 list
    std::int32_t ExtendedStyle = 0; // 32: full-row selection in details
    std::int32_t HideHidden = 1;
    std::int32_t HideSystem = 0;
    std::int32_t HideRom = 0;
    std::int32_t NameWidth = 145;
    std::int32_t SizeWidth = 75;
    std::int32_t TypeWidth = 75;
    std::int32_t ModifiedWidth = 75;
    std::int32_t RememberLastFolder = 0;
    std::int32_t NoShortcutMention = 0;
    std::int32_t HideExtensions = 1;
    std::int32_t SingleTap = 0;
    std::int32_t Reserved = 0; // kept as found
    std::int32_t ShowUpLevel = 0;
    std::int32_t ArchiveFormat = 2; // 1 LHA, 2 ZIP
    std::int32_t ExtractInPlace = 0;
    std::int32_t AutoCreateFolder = 0;
    std::int32_t OpenExtractFolder = 0;
    std::int32_t OpenArchivesInternally = 0;

    QByteArray toBytes() const;
    // Nothing unless `bytes` is exactly one block.
    static std::optional<ViewSettings> fromBytes(const QByteArray& bytes);
};
static_assert(sizeof(ViewSettings) == 88, "ViewSettings is stored as an 88-byte block");

// The icon choices, stored as the 12-byte block "FileImageList".
struct IconSettings {
    std::int32_t GenericIcons = 0;
    std::int32_t RomIcons = 1;
    std::int32_t ArchiveIcons = 1;

    QByteArray toBytes() const;
    // The given bytes (at most 12) replace the start of the block.
    void replaceStart(const QByteArray& bytes);
};
static_assert(sizeof(IconSettings) == 12, "IconSettings is stored as a 12-byte block");

constexpr int maxUserPaths = 10;

// Everything the folder view keeps in the settings key.
struct FolderViewSettings {
    ViewSettings view;
    IconSettings icons;
    QStringList userPaths; // at most maxUserPaths
    QString lastFolder;
    QString compressFolder = QStringLiteral("\\Temp");
    std::uint32_t TimeStump = 0;
    std::uint32_t HideFolder = 0;
    std::uint32_t NoExtShortcut = 1;
};

void loadViewSettings(Registry& registry, FolderViewSettings& settings);
void saveViewSettings(Registry& registry, const FolderViewSettings& settings);
