/*
 * Maps host name bytes to QString and back without loss. Valid UTF-8 decodes to its code points,
 * and each byte outside a valid sequence becomes the unit escapeBase plus that byte; encoding
 * turns those units back into the same bytes. The Name kind also swaps a host backslash with
 * backslashStandIn in both directions and refuses text holding a separator or NUL. encode checks
 * its output by decoding it again and refuses any text that would not come back unchanged.
 */
#include "platform/hostencoding.h"

namespace HostEncoding {

namespace {

enum class Kind { Name, Text };

constexpr char16_t escapeBase = 0xDC00;
constexpr char16_t firstEscape = 0xDC80;
constexpr char16_t lastEscape = 0xDCFF;

// The length of the valid UTF-8 sequence at the start of `bytes` and its code
// point; 0 when it is not valid (overlong forms and surrogates included).
int sequenceAt(const unsigned char* bytes, qsizetype available, char32_t& codePoint) {
    const unsigned char lead = bytes[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length = 0;
    // Lead bytes 0xC0 and 0xC1 can only start overlong two-byte forms, and leads above 0xF4 give
    // code points beyond 0x10FFFF, so both fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off at the end is invalid, so its lead byte is escaped alone.
    if (available < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((bytes[k] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (bytes[k] & 0x3F);
    }
    // The smallest code point each length may carry: E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong; ED A0 80 gives 0xD800 and is refused as a surrogate.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

QString decode(QByteArrayView bytes, Kind kind) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < size;) {
        char32_t codePoint = 0;
        const int length = sequenceAt(data + i, size - i, codePoint);
        if (length == 0 || (kind == Kind::Name && codePoint == backslashStandIn)) {
            text.append(QChar(char16_t(escapeBase + data[i])));
            ++i;
            continue;
        }
        if (kind == Kind::Name && codePoint == u'\\')
            codePoint = backslashStandIn;
        if (QChar::requiresSurrogates(codePoint)) {
            text.append(QChar(QChar::highSurrogate(codePoint)));
            text.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            text.append(QChar(char16_t(codePoint)));
        }
        i += length;
    }
    return text;
}

void appendUtf8(QByteArray& bytes, char32_t codePoint) {
    if (codePoint < 0x80) {
        bytes.append(char(codePoint));
    } else if (codePoint < 0x800) {
        bytes.append(char(0xC0 | (codePoint >> 6)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        bytes.append(char(0xE0 | (codePoint >> 12)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else {
        bytes.append(char(0xF0 | (codePoint >> 18)));
        bytes.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    }
}

std::optional<QByteArray> encode(QStringView text, Kind kind) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        char32_t codePoint = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
        } else if (unit >= firstEscape && unit <= lastEscape) {
            bytes.append(char(unit - escapeBase));
            continue;
        } else if (QChar::isSurrogate(unit)) {
            // Any other lone surrogate has no UTF-8 form, so the text has no host form.
            return std::nullopt;
        }
        if (kind == Kind::Name) {
            if (codePoint == u'\\' || codePoint == u'/' || codePoint == 0)
                return std::nullopt;
            if (codePoint == backslashStandIn)
                codePoint = u'\\';
        }
        appendUtf8(bytes, codePoint);
    }
    // Escapes that happen to form UTF-8 (U+DCC3 U+DCA9 is "é") would name
    // another entry than the text says.
    if (decode(bytes, kind) != text)
        return std::nullopt;
    return bytes;
}

} // namespace

QString nameFromHost(QByteArrayView hostName) {
    return decode(hostName, Kind::Name);
}

std::optional<QByteArray> nameToHost(QStringView name) {
    return encode(name, Kind::Name);
}

QString textFromHost(QByteArrayView bytes) {
    return decode(bytes, Kind::Text);
}

std::optional<QByteArray> textToHost(QStringView text) {
    return encode(text, Kind::Text);
}

} // namespace HostEncoding
