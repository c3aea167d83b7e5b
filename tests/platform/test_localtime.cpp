#include "platform/filetime.h"
#include "platform/localzone.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

namespace {

constexpr std::int64_t ticksPerSecond = 10'000'000;

// The conversion through Qt's local time, one zone lookup per question.
FileTime qtLocal(FileTime utc) {
    const QDateTime instant = FileTimes::toDateTimeUtc(utc);
    const std::int64_t shifted =
        std::int64_t(utc) + std::int64_t(instant.toLocalTime().offsetFromUtc()) * ticksPerSecond;
    return shifted < 0 ? 0 : FileTime(shifted);
}

QTimeZone::OffsetDataList changesOf(const QByteArray& zone) {
    return QTimeZone(zone).transitions(QDateTime(QDate(1960, 1, 1), QTime(0, 0), QTimeZone::utc()),
                                       QDateTime(QDate(2045, 1, 1), QTime(0, 0), QTimeZone::utc()));
}

// Instants around each change of the zone's offset, from 1960 to 2045, and a
// few far off, each with a fraction of a second.
QList<QDateTime> instantsAround(const QTimeZone::OffsetDataList& changes) {
    QList<QDateTime> instants;
    for (const auto& change : changes) {
        for (qint64 step : {-86400LL, -3600LL, -1LL, 0LL, 1LL, 1800LL, 3600LL, 86399LL})
            instants.append(change.atUtc.addSecs(step).addMSecs(250));
    }
    for (const QDate& date :
         {QDate(1601, 1, 2), QDate(1900, 6, 1), QDate(1969, 12, 31), QDate(1970, 1, 1),
          QDate(2037, 12, 31), QDate(2038, 1, 19), QDate(2100, 7, 1), QDate(3000, 1, 1)}) {
        for (const QTime& time : {QTime(0, 0), QTime(12, 30, 15, 999), QTime(23, 59, 59)})
            instants.append(QDateTime(date, time, QTimeZone::utc()));
    }
    return instants;
}

// Whether the instant lies in the local hour that a lowered standard offset
// repeats, both runs of it outside daylight saving time.
bool repeatsAnHourWithoutDaylightSaving(const QTimeZone::OffsetDataList& changes,
                                        const QDateTime& instant) {
    for (qsizetype i = 1; i < changes.size(); ++i) {
        const auto& before = changes[i - 1];
        const auto& after = changes[i];
        const qint64 drop = before.offsetFromUtc - after.offsetFromUtc;
        const qint64 since = after.atUtc.secsTo(instant);
        if (drop > 0 && before.daylightTimeOffset == 0 && after.daylightTimeOffset == 0 &&
            since >= 0 && since < drop)
            return true;
    }
    return false;
}

} // namespace

class TestLocalTime : public QObject {
    Q_OBJECT
private slots:
    void sameAsQtAroundChanges_data();
    void sameAsQtAroundChanges();
    void followsAChangedZone();
};

void TestLocalTime::sameAsQtAroundChanges_data() {
    QTest::addColumn<QByteArray>("zone");
    for (const char* zone :
         {"UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Asia/Kathmandu",
          "America/Sao_Paulo", "Pacific/Apia", "Africa/Monrovia", "Europe/Moscow",
          "America/St_Johns", "Antarctica/Troll"})
        QTest::newRow(zone) << QByteArray(zone);
}

void TestLocalTime::sameAsQtAroundChanges() {
    QFETCH(QByteArray, zone);
    const QByteArray previous = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        LocalZone::reread();
    });
    qputenv("TZ", zone);
    LocalZone::reread();
    const QTimeZone::OffsetDataList changes = changesOf(zone);
    QVERIFY(zone == "UTC" || !changes.isEmpty());
    for (const QDateTime& instant : instantsAround(changes)) {
        const FileTime utc = FileTimes::fromDateTime(instant);
        FileTime expected = qtLocal(utc);
        // Qt's local time goes back through mktime, which cannot tell the two
        // runs of a local hour apart when a change lowered the standard
        // offset (Moscow in 2014): there the zone's own table is right.
        const qint64 zoneOffset = QTimeZone(zone).offsetFromUtc(instant);
        if (repeatsAnHourWithoutDaylightSaving(changes, instant) &&
            expected != utc + FileTime(zoneOffset * ticksPerSecond))
            expected = utc + FileTime(zoneOffset * ticksPerSecond);
        if (FileTimes::utcToLocal(utc) != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2 against %3")
                                 .arg(instant.toString(Qt::ISODateWithMs))
                                 .arg(FileTimes::utcToLocal(utc))
                                 .arg(expected)));
    }
}

void TestLocalTime::followsAChangedZone() {
    const QByteArray previous = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        LocalZone::reread();
    });
    const FileTime summer =
        FileTimes::fromDateTime(QDateTime(QDate(2024, 7, 1), QTime(12, 0), QTimeZone::utc()));
    qputenv("TZ", "Europe/Berlin");
    LocalZone::reread();
    QCOMPARE(FileTimes::utcToLocal(summer), summer + 2 * 3600 * ticksPerSecond);
    // Without a forced reading the new zone shows within a second or so.
    qputenv("TZ", "America/New_York");
    QTRY_COMPARE_WITH_TIMEOUT(FileTimes::utcToLocal(summer), summer - 4 * 3600 * ticksPerSecond,
                              3000);
}

QTEST_GUILESS_MAIN(TestLocalTime)
#include "test_localtime.moc"
