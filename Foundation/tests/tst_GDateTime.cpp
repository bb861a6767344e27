// The date-time value: defaults, carries, comparison and the local zone.
#include "LocalizationTestSupport.h"

#include "Foundation/Core/GDateTime.h"

#include <QTest>

#include <ctime>

namespace {

// Switches the process's time zone for one test.
class ZoneScope
{
public:
    // The old value is read before the body overwrites it. The variable belongs to the whole
    // process, so a test has to declare the scope as a named object ahead of any local time it
    // computes; an unnamed temporary would restore the zone at once.
    explicit ZoneScope(const QByteArray& zone) : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone, and tzset makes it read the changed
        // variable.
        tzset();
    }
    ~ZoneScope()
    {
        qputenv("TZ", m_previous);
        tzset();
    }

private:
    QByteArray m_previous;
};

// Writes the stored fields as they are, without zone or conversion, so one string comparison
// covers all six.
QString fields(const GDateTime& value)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", value.year(), value.month(), value.day(), value.hour(),
                             value.minute(), value.second());
}

// An empty format is passed on as an empty GString, for which the tests expect the plain
// "hh:mm:ss" form. The flag chooses between UTC and the local zone of the process.
QString timeText(const GDateTime& value, bool utc, const QString& format = QString())
{
    GString text;
    value.timeText(text, utc, format.isEmpty() ? GString() : gs(format));
    return qt(text);
}

} // namespace

class tst_GDateTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }

    void defaults()
    {
        // A default value is a fixed date and not the current time, with a zone of plus zero
        // hours.
        const GDateTime value;
        QCOMPARE(fields(value), QString("1980-01-01 00:00:00"));
        QCOMPARE(value.zoneSign(), 1);
        QCOMPARE(value.zoneHours(), 0);
        QCOMPARE(timeText(value, true), QString("00:00:00"));
    }

    void carries_data()
    {
        QTest::addColumn<QByteArray>("zone");
        // The order is that of the arguments of setFrom, with the day first and the year third.
        QTest::addColumn<QList<int>>("given"); // day, month, year, hour, minute, second
        QTest::addColumn<QString>("result");
        // Each case runs in two zones with the same expected result, because values given as UTC
        // must not be touched by the local zone.
        for (const char* zone : {"UTC", "Europe/Berlin"}) {
            // The extra second carries through minute, hour, day, month and year in turn.
            QTest::addRow("second 60 %s", zone) << QByteArray(zone) << QList<int>{31, 12, 2025, 23, 59, 60}
                                                           << "2026-01-01 00:00:00";
            // 2023 has no 29 February, so the day runs over into 1 March.
            QTest::addRow("leap day %s", zone) << QByteArray(zone) << QList<int>{29, 2, 2023, 12, 0, 0}
                                                          << "2023-03-01 12:00:00";
            // 02:30 on 30 March 2025 does not exist in Berlin; as UTC it is an ordinary time.
            QTest::addRow("berlin gap %s", zone) << QByteArray(zone) << QList<int>{30, 3, 2025, 2, 30, 0}
                                                            << "2025-03-30 02:30:00";
            QTest::addRow("minute 61 %s", zone) << QByteArray(zone) << QList<int>{1, 1, 2024, 10, 61, 0}
                                                           << "2024-01-01 11:01:00";
        }
    }
    void carries()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QList<int>, given);
        QFETCH(QString, result);
        const ZoneScope scope(zone);
        GDateTime value;
        value.setFrom(given[0], given[1], given[2], given[3], given[4], given[5], true);
        QCOMPARE(fields(value), result);
    }

    void localTimes()
    {
        const ZoneScope scope("Europe/Berlin");
        GDateTime winter;
        // The last argument says that the time is local. Berlin is one hour ahead of UTC in
        // January and two in July, so 13:05:09 is stored as 12:05:09 here and as 11:05:09 for the
        // summer value.
        winter.setFrom(15, 1, 2025, 13, 5, 9, false);
        QCOMPARE(fields(winter), QString("2025-01-15 12:05:09"));
        QCOMPARE(timeText(winter, false), QString("13:05:09"));
        QCOMPARE(timeText(winter, true), QString("12:05:09"));
        GDateTime summer;
        summer.setFrom(15, 7, 2025, 13, 5, 9, false);
        QCOMPARE(fields(summer), QString("2025-07-15 11:05:09"));
        // The numbers name the parts from the smallest up: %1 is the second, %2 the minute and %3
        // the hour.
        QCOMPARE(timeText(summer, false, "%3h%2m%1s"), QString("13h05m09s"));
    }

    void localZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::newRow("utc") << QByteArray("UTC") << 1 << 0 << 0;
        // POSIX zone strings count the offset from local time to UTC, so "-5:30" lies east of
        // Greenwich and gives sign 1. The sign is kept apart from hours and minutes, which stay
        // positive for the western zone too.
        QTest::newRow("fixed east") << QByteArray("<+0530>-5:30") << 1 << 5 << 30;
        QTest::newRow("fixed west") << QByteArray("<-03>3") << -1 << 3 << 0;
    }
    void localZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, sign);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        const ZoneScope scope(zone);
        // None of these start values is expected in a row, so an output that is left unset fails
        // the comparison.
        int s = 0;
        int h = -1;
        int m = -1;
        GDateTime::localZone(s, h, m);
        QCOMPARE(s, sign);
        QCOMPARE(h, hours);
        QCOMPARE(m, minutes);
        // This constructor takes the current time, so the year can only be checked against a lower
        // bound.
        const GDateTime now(true);
        QCOMPARE(now.zoneHours(), hours);
        QVERIFY(now.year() >= 2024);
    }

    void berlinZoneFollowsTheSeason()
    {
        const ZoneScope scope("Europe/Berlin");
        int sign = 0;
        int hours = 0;
        int minutes = 0;
        GDateTime::localZone(sign, hours, minutes);
        QCOMPARE(sign, 1);
        // The answer depends on the day the test runs: one hour in winter, two in summer.
        QVERIFY(hours == 1 || hours == 2);
        QCOMPARE(minutes, 0);
    }

    void comparison()
    {
        GDateTime a;
        GDateTime b;
        a.setFrom(1, 2, 2025, 10, 0, 0, true);
        b.setFrom(1, 2, 2025, 10, 0, 0, true);
        // The comparison looks at the date and time fields and not at the zone, so the two values
        // stay equal.
        b.setZone(-1, 5, 0);
        QCOMPARE(a.compare(b), 0);
        b.setFrom(1, 2, 2025, 10, 0, 1, true);
        QCOMPARE(a.compare(b), -1);
        QCOMPARE(b.compare(a), 1);
        // The year decides before month and day: 1 January 2026 is later than 1 February 2025.
        b.setFrom(1, 1, 2026, 0, 0, 0, true);
        QCOMPARE(a.compare(b), -1);
        GDateTime assigned;
        assigned = b;
        QCOMPARE(assigned.compare(b), 0);
        // The zone set on b has outlived two calls of setFrom and is copied by the assignment. It
        // is checked separately because compare does not see it.
        QCOMPARE(assigned.zoneSign(), -1);
        QCOMPARE(assigned.zoneHours(), 5);
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_GDateTime)
#include "tst_GDateTime.moc"
