#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The user's locale as the formats need it. Follows QLocale's default locale,
// which the program takes from the system and tests fix.
namespace LocaleInfo {

QString decimalSeparator();
// A plain decimal text ("-1234.5") in the locale's grouping and decimal
// separator, with the locale's number of fraction digits.
QString formatNumber(const QString& decimalText);
QString shortDate(const QDate& date);
QString timeText(const QTime& time);

} // namespace LocaleInfo
