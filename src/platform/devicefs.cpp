#include "platform/devicefs.h"

#include "platform/devicepath.h"
#include "platform/hostencoding.h"
#include "platform/hostfile.h"
#include "platform/orderedparallel.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace DeviceFs {

namespace {

constexpr unsigned statMask =
    STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME;

// A dangling symbolic link still shows as an entry, described by the link itself.
bool statEntry(int dirFd, const char* path, struct statx& info) {
    return statx(dirFd, path, AT_STATX_SYNC_AS_STAT, statMask, &info) == 0 ||
           statx(dirFd, path, AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, statMask, &info) == 0;
}

dev_t deviceOf(const struct statx& info) {
    return makedev(info.stx_dev_major, info.stx_dev_minor);
}

bool onReadOnlyMount(const char* hostPath) {
    struct statvfs fs {};
    return statvfs(hostPath, &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

// A mounted volume counts as a storage card when it is backed by a device or
// the network, not when it is a virtual file system (proc, tmpfs, ...).
bool isRealVolume(const char* hostPath, dev_t device) {
    if (major(device) != 0)
        return true;
    struct statfs fs {};
    if (statfs(hostPath, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x65735546: // FUSE
    case 0x9123683E: // Btrfs (anonymous device numbers)
    case 0x00C36400: // Ceph
        return true;
    default:
        return false;
    }
}

// The device name of a host file name.
QString deviceName(const char* hostName) {
    return HostEncoding::nameFromHost(hostName);
}

// The entry type of a directory record's (or a mode's) type.
EntryType entryTypeOf(unsigned char type) {
    return type == DT_DIR   ? EntryType::Folder
           : type == DT_LNK ? EntryType::SymbolicLink
           : type == DT_REG ? EntryType::File
                            : EntryType::Other;
}

// What the entries of one folder share: its volume and whether it is read-only.
struct FolderContext {
    dev_t device = 0;
    bool readOnly = false;
};

FindData describe(const struct statx& info, const char* hostPath, const char* name,
                  const FolderContext& folder) {
    FindData data;
    const bool isDir = S_ISDIR(info.stx_mode);
    std::uint32_t bits = 0;
    if (isDir)
        bits |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(info.stx_mode & S_IWUSR))
        bits |= FILE_ATTRIBUTE_READONLY;
    if (name[0] == '.')
        bits |= FILE_ATTRIBUTE_HIDDEN;
    bits |= HostFile::storedBits(hostPath);
    // Only a folder can be the mount point of another volume. (Files on some
    // layered file systems report their lower volume's device number.)
    const dev_t device = deviceOf(info);
    const bool ownVolume = isDir && device != folder.device;
    if (ownVolume ? onReadOnlyMount(hostPath) : folder.readOnly)
        bits |= FILE_ATTRIBUTE_INROM;
    if (ownVolume && isRealVolume(hostPath, device))
        bits |= FILE_ATTRIBUTE_TEMPORARY;
    data.attributes = bits ? bits : FILE_ATTRIBUTE_NORMAL;

    const bool hasBirth = info.stx_mask & STATX_BTIME;
    const struct statx_timestamp& created = hasBirth ? info.stx_btime : info.stx_ctime;
    data.creationTime = FileTimes::fromUnix(created.tv_sec, created.tv_nsec);
    data.lastWriteTime = FileTimes::fromUnix(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    if (!isDir) {
        data.sizeLow = std::uint32_t(info.stx_size);
        data.sizeHigh = std::uint32_t(info.stx_size >> 32);
    }
    data.name = deviceName(name);
    return data;
}

FolderContext contextOf(const char* hostFolder) {
    FolderContext context;
    struct statx info {};
    if (statEntry(AT_FDCWD, hostFolder, info))
        context.device = deviceOf(info);
    context.readOnly = onReadOnlyMount(hostFolder);
    return context;
}

bool isSelfOrParent(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The host paths of a folder's entries, built in one buffer reused for each.
class EntryPaths {
public:
    explicit EntryPaths(const QByteArray& folder) : m_path(folder) {
        if (!m_path.endsWith('/'))
            m_path += '/';
        m_prefix = m_path.size();
    }
    const QByteArray& of(const char* name) {
        m_path.truncate(m_prefix);
        m_path += name;
        return m_path;
    }

private:
    QByteArray m_path;
    qsizetype m_prefix = 0;
};

// Calls `visit` (folder descriptor, record, paths) for every record of the
// folder but "." and "..", until it returns false. False when the folder
// cannot be read.
template <class Visit> bool forEachRecord(const QString& folder, Visit visit) {
    const auto host = DevicePath::toHostBytes(folder);
    if (!host)
        return false;
    DIR* dir = opendir(host->constData());
    if (!dir)
        return false;
    const int dirFd = ::dirfd(dir);
    EntryPaths paths(*host);
    while (const dirent* record = readdir(dir)) {
        if (isSelfOrParent(record->d_name))
            continue;
        if (!visit(dirFd, *record, paths))
            break;
    }
    closedir(dir);
    return true;
}

// The names of a folder's entries but "." and "..", in the folder's order,
// kept in one buffer.
class FolderRecords {
public:
    void add(const char* name) {
        m_starts.push_back(m_names.size());
        m_names.append(name, std::strlen(name) + 1);
    }
    std::size_t size() const { return m_starts.size(); }
    const char* name(std::size_t i) const { return m_names.data() + m_starts[i]; }

private:
    std::string m_names;
    std::vector<std::size_t> m_starts;
};

FolderRecords readRecords(DIR* dir) {
    FolderRecords records;
    while (const dirent* record = readdir(dir)) {
        if (!isSelfOrParent(record->d_name))
            records.add(record->d_name);
    }
    return records;
}

// Whether the open folder belongs to one of the kernel's own views (proc,
// sysfs, ...): their files tell no size, and some read on for hundreds of
// gigabytes.
bool isKernelView(int folderFd) {
    struct statfs fs {};
    if (fstatfs(folderFd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// Threads beside the caller that look at entries: the entries' looks wait on
// the kernel, so each core serves one, and a few suffice.
unsigned lookHelpers() {
    constexpr unsigned mostHelpers = 3;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min(cores - 1, mostHelpers);
}

} // namespace

bool findData(const QString& path, FindData& data) {
    const auto host = DevicePath::toHostBytes(path);
    if (!host)
        return false;
    struct statx info {};
    if (!statEntry(AT_FDCWD, host->constData(), info))
        return false;
    const qsizetype slash = host->lastIndexOf('/');
    const QByteArray name = slash >= 0 ? host->mid(slash + 1) : *host;
    // The root has no parent inside the device: it is never a storage card.
    FolderContext parent;
    if (path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).isEmpty()) {
        parent.device = deviceOf(info);
        parent.readOnly = onReadOnlyMount(host->constData());
    } else {
        parent = contextOf(slash > 0 ? host->left(slash).constData() : "/");
    }
    data = describe(info, host->constData(), name.constData(), parent);
    return true;
}

std::uint32_t attributes(const QString& path) {
    FindData data;
    return findData(path, data) ? data.attributes : INVALID_FILE_ATTRIBUTES;
}

bool setAttributes(const QString& path, std::uint32_t bits) {
    const auto host = DevicePath::toHostBytes(path);
    struct stat info {};
    if (!host || stat(host->constData(), &info) != 0)
        return false;
    const mode_t current = info.st_mode & 07777;
    mode_t mode = current;
    if (bits & FILE_ATTRIBUTE_READONLY)
        mode &= ~mode_t(0222);
    else if (!(mode & S_IWUSR))
        mode |= S_IWUSR;
    // The stored bits are written while the owner may still write: the
    // extended attributes of a read-only file are read-only too.
    const mode_t writable = current | S_IWUSR;
    if (writable != current && chmod(host->constData(), writable) != 0)
        return false;
    const bool stored = HostFile::writeStoredBits(host->constData(), bits);
    const bool moded = mode == writable || chmod(host->constData(), mode) == 0;
    return stored && moded;
}

bool enumerateFolder(const QString& folder, const std::function<void(const FindData&)>& entry) {
    return enumerateFolderUntil(folder, [&entry](const FindData& data) {
        entry(data);
        return true;
    });
}

bool enumerateFolderUntil(const QString& folder,
                          const std::function<bool(const FindData&)>& entry) {
    const auto host = DevicePath::toHostBytes(folder);
    if (!host)
        return false;
    DIR* dir = opendir(host->constData());
    if (!dir)
        return false;
    // The names first, in one pass; then each entry's own look (a statx and
    // a getxattr) on every core, delivered in the folder's order.
    const FolderRecords records = readRecords(dir);
    if (records.size() > 0) {
        const int dirFd = ::dirfd(dir);
        const FolderContext context = contextOf(host->constData());
        std::string prefix = host->toStdString();
        if (prefix.back() != '/')
            prefix += '/';
        // An entry that vanished while we looked keeps attributes 0, which
        // no described entry has.
        std::vector<FindData> found(records.size());
        forEachInOrder(
            records.size(), lookHelpers(),
            [&](std::size_t i) {
                const char* name = records.name(i);
                struct statx info {};
                if (!statEntry(dirFd, name, info))
                    return;                    // vanished while we looked
                thread_local std::string path; // grown once per thread
                path.assign(prefix).append(name);
                found[i] = describe(info, path.c_str(), name, context);
            },
            [&](std::size_t i) {
                FindData data = std::move(found[i]);
                return data.attributes == 0 || entry(data);
            });
    }
    closedir(dir);
    return true;
}

bool enumerateTypes(const QString& folder,
                    const std::function<bool(const QString& name, EntryType type)>& entry) {
    return forEachRecord(folder, [&](int dirFd, const dirent& record, EntryPaths&) {
        unsigned char type = record.d_type;
        if (type == DT_UNKNOWN) {
            struct stat info {};
            if (fstatat(dirFd, record.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                return true; // vanished while we looked
            type = IFTODT(info.st_mode);
        }
        return entry(deviceName(record.d_name), entryTypeOf(type));
    });
}

bool enumerateTypesAndSizes(
    const QString& folder,
    const std::function<bool(const QString& name, EntryType type, std::uint64_t size)>& entry) {
    return forEachRecord(folder, [&](int dirFd, const dirent& record, EntryPaths&) {
        if (record.d_type == DT_DIR)
            return entry(deviceName(record.d_name), EntryType::Folder, 0);
        struct stat info {};
        if (fstatat(dirFd, record.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return true; // vanished while we looked
        const EntryType type = entryTypeOf(IFTODT(info.st_mode));
        const std::uint64_t size = type == EntryType::File ? std::uint64_t(info.st_size) : 0;
        return entry(deviceName(record.d_name), type, size);
    });
}

bool enumerateSubfolders(const QString& folder,
                         const std::function<bool(const QString&, std::uint32_t)>& entry) {
    std::optional<dev_t> folderDevice; // looked up once a folder is met
    return forEachRecord(folder, [&](int dirFd, const dirent& record, EntryPaths& paths) {
        // What the folder itself calls a file, device or pipe is no folder.
        if (record.d_type != DT_DIR && record.d_type != DT_LNK && record.d_type != DT_UNKNOWN)
            return true;
        struct statx info {};
        if (statx(dirFd, record.d_name, AT_STATX_SYNC_AS_STAT, STATX_TYPE, &info) != 0 ||
            !S_ISDIR(info.stx_mode))
            return true;
        if (!folderDevice) {
            struct statx self {};
            folderDevice = statx(dirFd, ".", AT_STATX_SYNC_AS_STAT, STATX_TYPE, &self) == 0
                               ? deviceOf(self)
                               : dev_t(0);
        }
        std::uint32_t bits = FILE_ATTRIBUTE_DIRECTORY;
        const dev_t device = deviceOf(info);
        if (device != *folderDevice && isRealVolume(paths.of(record.d_name).constData(), device))
            bits |= FILE_ATTRIBUTE_TEMPORARY;
        return entry(deviceName(record.d_name), bits);
    });
}

FolderLook::FolderLook(const QString& folder) {
    const auto host = DevicePath::toHostBytes(folder);
    if (!host)
        return;
    m_fd = ::open(host->constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    m_prefix = *host;
    if (!m_prefix.endsWith('/'))
        m_prefix += '/';
    const FolderContext context = contextOf(host->constData());
    m_device = context.device;
    m_readOnly = context.readOnly;
    m_kernelView = isKernelView(m_fd);
}

FolderLook::~FolderLook() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderLook::findData(const QString& name, FindData& data) const {
    const auto hostName = HostEncoding::nameToHost(name);
    struct statx info {};
    if (m_fd < 0 || !hostName || !statEntry(m_fd, hostName->constData(), info))
        return false;
    const QByteArray path = m_prefix + *hostName;
    data = describe(info, path.constData(), hostName->constData(),
                    FolderContext{dev_t(m_device), m_readOnly});
    return true;
}

int FolderLook::openRegularFile(const QString& name, bool listedRegular,
                                std::uint64_t& size) const {
    const auto hostName = HostEncoding::nameToHost(name);
    struct stat info {};
    if (m_fd < 0 || !hostName || m_kernelView)
        return -1;
    if (!listedRegular &&
        (::fstatat(m_fd, hostName->constData(), &info, 0) != 0 || !S_ISREG(info.st_mode)))
        return -1;
    // Not blocking, should the entry have been swapped for a FIFO meanwhile.
    const int fd =
        ::openat(m_fd, hostName->constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    size = std::uint64_t(info.st_size);
    return fd;
}

} // namespace DeviceFs
