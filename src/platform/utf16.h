#pragma once

#include <QByteArray>
#include <QString>

// Text as the registry and the hand-over carry it: UTF-16 little-endian.
namespace Utf16 {

// The text followed by its terminating zero.
QByteArray withTerminator(const QString& text);
// The text up to the first zero (or the end); an odd last byte is ignored.
QString upToTerminator(const QByteArray& data);

} // namespace Utf16
