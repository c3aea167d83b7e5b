#include "platform/hostfile.h"

#include "platform/fileattributes.h"

#include <QByteArray>

#include <cerrno>
#include <sys/xattr.h>

namespace HostFile {

namespace {
constexpr char attributeName[] = "user.tolvane.attrib";
}

std::uint32_t storedBits(const char* hostPath) {
    char text[16];
    const ssize_t length = getxattr(hostPath, attributeName, text, sizeof text - 1);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    bool ok = false;
    const uint bits = QByteArray(text).trimmed().toUInt(&ok);
    return ok ? (bits & storedAttributeBits) : 0;
}

bool writeStoredBits(const char* hostPath, std::uint32_t bits) {
    bits &= storedAttributeBits;
    if (bits == 0) {
        // Nothing stored is the same as no bits; a file system without
        // extended attributes has none to remove.
        return removexattr(hostPath, attributeName) == 0 || errno == ENODATA || errno == ENOTSUP;
    }
    const QByteArray text = QByteArray::number(bits);
    return setxattr(hostPath, attributeName, text.constData(), size_t(text.size()), 0) == 0;
}

} // namespace HostFile
