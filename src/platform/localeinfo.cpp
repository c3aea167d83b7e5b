#include "platform/localeinfo.h"

#include <QLocale>
#include <QRegularExpression>

namespace LocaleInfo {

namespace {
// Qt does not expose a locale's usual number of fraction digits; two is what
// nearly every locale uses.
constexpr int fractionDigits = 2;
} // namespace

QString decimalSeparator() {
    return QLocale().decimalPoint();
}

QString formatNumber(const QString& decimalText) {
    bool ok = false;
    const double value = decimalText.trimmed().toDouble(&ok);
    if (!ok)
        return QString();
    return QLocale().toString(value, 'f', fractionDigits);
}

QString shortDate(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString timeText(const QTime& time) {
    // The long time format with seconds, without the time zone that Qt adds to it.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    format.remove(zone);
    return QLocale().toString(time, format.trimmed());
}

} // namespace LocaleInfo
