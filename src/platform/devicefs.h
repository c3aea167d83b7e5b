#pragma once

#include "platform/fileattributes.h"
#include "platform/filetime.h"

#include <QString>

#include <cstdint>
#include <functional>

// One entry of a folder enumeration.
struct FindData {
    std::uint32_t attributes = 0;
    FileTime creationTime = 0;  // UTC
    FileTime lastWriteTime = 0; // UTC
    std::uint32_t sizeHigh = 0;
    std::uint32_t sizeLow = 0;
    QString name;
};

// The attribute layer and enumeration over device paths.
namespace DeviceFs {

// The attribute bits, or INVALID_FILE_ATTRIBUTES when nothing exists there.
std::uint32_t attributes(const QString& path);
// Read-only changes the write bits; hidden, system and archive are stored in
// the file's extended attribute (fails where the file system has none).
// Directory, ROM, temporary and normal are derived and ignored here.
bool setAttributes(const QString& path, std::uint32_t bits);
// The whole record of one path, as an enumeration would report it.
bool findData(const QString& path, FindData& data);

// Calls `entry` for every entry of `folder` (never "." or ".."). Returns false,
// calling nothing, when the folder cannot be read.
bool enumerateFolder(const QString& folder, const std::function<void(const FindData&)>& entry);
// The same, stopping as soon as `entry` returns false.
bool enumerateFolderUntil(const QString& folder, const std::function<bool(const FindData&)>& entry);

// What an entry is, never following a symbolic link.
enum class EntryType { Missing, File, Folder, SymbolicLink, Other };

// Calls `entry` with the name and type of every entry of `folder`, links not
// followed, until it returns false; reads nothing else, for walks that need
// no attributes. False when the folder cannot be read.
bool enumerateTypes(const QString& folder,
                    const std::function<bool(const QString& name, EntryType type)>& entry);

// The same with the size of every regular file (0 for any other entry, a
// link's target never looked at); one look more at each entry that is no folder.
bool enumerateTypesAndSizes(
    const QString& folder,
    const std::function<bool(const QString& name, EntryType type, std::uint64_t size)>& entry);

// Calls `entry` with the name and attributes of every folder in `folder` (a
// link to a folder included), stopping as soon as it returns false. The
// attributes hold FILE_ATTRIBUTE_DIRECTORY, and FILE_ATTRIBUTE_TEMPORARY for
// the mount point of a real volume, nothing else; other entries are passed
// over without a look of their own, so a folder full of files costs little.
bool enumerateSubfolders(const QString& folder,
                         const std::function<bool(const QString&, std::uint32_t)>& entry);

// One folder, opened once, whose entries are looked at one by one by name:
// for walks that want the records or the contents of only some of them. Safe
// to use from several threads at once.
class FolderLook {
public:
    explicit FolderLook(const QString& folder);
    ~FolderLook();
    FolderLook(const FolderLook&) = delete;
    FolderLook& operator=(const FolderLook&) = delete;

    // The record of the entry `name`, as enumerateFolder gives it.
    bool findData(const QString& name, FindData& data) const;
    // The entry opened for reading (a link followed) when it is a regular
    // file, else -1; `size` is its size then. The caller closes it. Only an
    // entry that the folder's listing called a regular file (`listedRegular`)
    // is opened without a look first; nothing else that turns out to be no
    // regular file is ever opened. Files of the kernel's own views (proc,
    // sysfs, ...) are never opened either.
    int openRegularFile(const QString& name, bool listedRegular, std::uint64_t& size) const;

private:
    int m_fd = -1;
    QByteArray m_prefix; // the folder's host path and a slash
    std::uint64_t m_device = 0;
    bool m_readOnly = false;
    bool m_kernelView = false;
};

} // namespace DeviceFs
