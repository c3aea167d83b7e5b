/*
 * Turns numbers, byte counts and local times into display text through LocaleInfo. formatSize
 * builds on formatNumber, and formatCount strips whatever fraction the locale form adds.
 */
#include "view/formats.h"

#include "platform/localeinfo.h"

namespace {
constexpr std::uint64_t megabyteThreshold = 1'024'000;
constexpr int dateTextChars = 31;
} // namespace

QString formatCount(std::int64_t number) {
    QString text = LocaleInfo::formatNumber(QString::number(number));
    const QString separator = LocaleInfo::decimalSeparator();
    if (!separator.isEmpty()) {
        // Cuts at the first character of the decimal separator. With "." as separator,
        // "1,234,567.00" becomes "1,234,567".
        const qsizetype cut = text.indexOf(separator.front());
        if (cut >= 0)
            text.truncate(cut);
    }
    return text;
}

QString formatNumber(const QString& decimalText) {
    return LocaleInfo::formatNumber(decimalText);
}

QString formatSize(std::uint64_t bytes, const QString& smallFormat, const QString& largeFormat) {
    const bool small = bytes < megabyteThreshold;
    // 1,023,999 bytes is below the threshold and gives about 999.999 KB; 1,024,000 bytes gives
    // about 0.977 MB.
    const double value = double(bytes) / (small ? 1024.0 : 1048576.0);
    QString text = small ? smallFormat : largeFormat;
    return text.replace(QLatin1String("%s"), formatNumber(QString::number(value, 'f', 6)));
}

QString formatDate(const QDateTime& local, bool compact) {
    if (compact) {
        if (local.date() == QDate::currentDate())
            return LocaleInfo::timeText(local.time());
        return LocaleInfo::shortDate(local.date());
    }
    const QString text =
        LocaleInfo::shortDate(local.date()) + QLatin1Char(' ') + LocaleInfo::timeText(local.time());
    return text.left(dateTextChars);
}
