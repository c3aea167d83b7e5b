#pragma once

#include <QByteArray>
#include <QString>

// Whether the host runs a file as a program of its own. The execute bit alone
// says nothing: cards formatted FAT, exFAT or NTFS mark every file
// executable, and a script or a document is for the desktop to open.
namespace NativeExecutable {

// Where the kernel lists its binary-format handlers (binfmt_misc).
inline constexpr char formatHandlerFolder[] = "/proc/sys/fs/binfmt_misc";

// An ELF file with the execute bit, or a file with the execute bit whose name
// ends in ".exe" and that a format handler in `handlerFolder` takes (Wine's,
// for instance). The path is the file's exact host bytes.
bool isNativeExecutable(const QByteArray& hostPath,
                        const QString& handlerFolder = QString::fromLatin1(formatHandlerFolder));

// Whether an enabled handler in `handlerFolder` takes a file of this host
// name whose first bytes are `header`, as the kernel matches them: by magic
// bytes at an offset (under a mask) or by the name's bytes after its last ".".
bool hasFormatHandler(const QString& handlerFolder, const QByteArray& fileName,
                      const QByteArray& header);

} // namespace NativeExecutable
