#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Host file names are bytes; the program's names are UTF-16 text. This is the
// one mapping between them, lossless for every host name, so that each name
// the program lists leads back to exactly the host entry it came from:
//
// - valid UTF-8 is read as such;
// - each byte that is not part of valid UTF-8 becomes the lone surrogate
//   U+DC00 + byte (U+DC80..U+DCFF), and back;
// - "\" (0x5C), the device's separator, becomes the private-use character
//   U+F05C (`backslashStandIn`), and back;
// - the UTF-8 form of U+F05C itself (EF 81 9C) counts as not valid, so a host
//   name that holds it keeps its own three bytes as three escapes.
//
// A name the program makes up (typed, stored) is written to the host only when
// reading it back gives the same name; anything else has no host form.
namespace HostEncoding {

inline constexpr char16_t backslashStandIn = 0xF05C;

// The program's name for one host file name.
QString nameFromHost(QByteArrayView hostName);
// The host bytes of one name; nothing for a name with no host form ("/", "\",
// NUL, an unpaired surrogate other than the escapes, escapes that would read
// back as other characters).
std::optional<QByteArray> nameToHost(QStringView name);

// The same for text kept in files that holds device paths (shortcut targets):
// "\" stays the separator, so only bytes that are not UTF-8 are escaped.
QString textFromHost(QByteArrayView bytes);
std::optional<QByteArray> textToHost(QStringView text);

} // namespace HostEncoding
