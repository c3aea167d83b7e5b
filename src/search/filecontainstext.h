#pragma once

#include "platform/devicefs.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The text to find inside files, prepared once for a whole search. Files are
// read as bytes: the text is looked for in its UTF-8 form, and without regard
// to case only the ASCII letters fold, each byte on its own.
class TextMatcher {
public:
    TextMatcher(const QString& text, bool caseSensitive);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    // Whether the open file `fd` holds the text anywhere, read block by block
    // to its end, with matches that run across blocks found too. `size` is
    // what the file said its size was: a short read reaching it is the end
    // (files that tell no size are read until nothing comes).
    bool foundIn(int fd, std::uint64_t size) const;

private:
    QByteArray m_bytes; // lower-cased when case does not matter
    bool m_fold;
};

// Whether the regular file `name` in `folder` holds the text. Anything that
// cannot be opened, and anything that is no regular file, never does.
// `listedRegular` as for FolderLook::openRegularFile.
bool FileContainsText(const DeviceFs::FolderLook& folder, const QString& name, bool listedRegular,
                      const TextMatcher& text);
