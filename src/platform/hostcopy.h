#pragma once

// Copying and moving one file or symbolic link between encoded host paths.
// A target only ever appears complete: the bytes go into an unnamed file (or,
// where the file system has none, one with a short hidden name) beside the
// target, which takes the target's name once everything is written.

#include <QByteArray>

#include <atomic>

namespace HostCopy {

enum class Result { Done, Failed, Cancelled };

// Copies a regular file with its mode, modification time and stored bits, or
// a symbolic link as a link. `replace`: an existing target is replaced (and
// survives a failure or a crash unharmed); otherwise an existing target fails
// the copy. `durable` flushes the new content before it takes the name. A set
// `cancel` stops the byte copy between chunks and leaves the target as it was.
Result copyEntry(const QByteArray& from, const QByteArray& to, bool replace, bool durable,
                 const std::atomic<int>* cancel);

// Renames; across volumes a file or link is copied, and the source removed
// only once its copy is complete, flushed and of the source's size.
Result moveEntry(const QByteArray& from, const QByteArray& to, bool replace,
                 const std::atomic<int>* cancel);

} // namespace HostCopy
