/*
 * Converts QString to and from little-endian UTF-16: writing makes the buffer one zero-filled unit
 * longer to hold the terminator, and reading halves the byte count, so an odd last byte is
 * dropped.
 */
#include "platform/utf16.h"

#include <QtEndian>

namespace Utf16 {

QByteArray withTerminator(const QString& text) {
    QByteArray bytes(qsizetype(text.size() + 1) * 2, '\0');
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QString upToTerminator(const QByteArray& data) {
    const qsizetype units = data.size() / 2;
    QString text(units, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(data.constData(), units, text.data());
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

} // namespace Utf16
