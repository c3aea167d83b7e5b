#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// Number, size and date texts shared by the list, the status bar and the dialogs.

// A grouped whole number without fraction ("1,234,567").
QString formatCount(std::int64_t number);
// A decimal text in the locale's form, with its fraction.
QString formatNumber(const QString& decimalText);
// Kilobytes below 1,024,000 bytes, megabytes from there; "%s" in the format
// takes the number ("%s KB" / "%s MB" in the list, "%sKB" / "%sMB" in the status bar).
QString formatSize(std::uint64_t bytes, const QString& smallFormat, const QString& largeFormat);
// The short date and the time; compact: only the time for today, else only the date.
QString formatDate(const QDateTime& local, bool compact);
