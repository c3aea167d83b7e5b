/*
 * Copies a message into the caller's fixed-size UTF-16 buffer.
 */
#include "common/outputmessage.h"

#include <algorithm>

void writeOutputMessage(char16_t* output, std::uint32_t bytes, const QString& text) {
    const std::uint32_t capacity = bytes / sizeof(char16_t);
    if (!output || capacity == 0)
        return;
    // One unit is kept for the terminator. For example, a 10-byte buffer holds 5 units: at most 4
    // characters, then the zero.
    std::uint32_t length = std::min<std::uint32_t>(std::uint32_t(text.size()), capacity - 1);
    // Never end on half of a surrogate pair.
    if (length > 0 && QChar::isHighSurrogate(text[length - 1].unicode()))
        --length;
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), length, output);
    output[length] = u'\0';
}
