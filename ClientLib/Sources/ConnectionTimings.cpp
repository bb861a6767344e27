#include "ClientLib/Sources/ConnectionTimings.h"

#include <QMutex>
#include <QDebug>
#include <QSettings>

namespace ClientLib09 {

namespace {

QMutex timingsMutex;
ConnectionTimings processTimings;

// The longest any of the user's bounds may be: an hour. A longer one would leave a hung server
// unnoticed for longer than anybody waits.
constexpr int kLongestBoundSeconds = 3600;

// The setting's whole number of seconds in [1, kLongestBoundSeconds] into target; a missing key
// leaves it, a bad value is told and left out.
void readSeconds(const QSettings& settings, const QString& key, int& target)
{
    if (!settings.contains(key))
        return;
    bool isNumber = false;
    const int seconds = settings.value(key).toString().trimmed().toInt(&isNumber);
    if (!isNumber || seconds < 1 || seconds > kLongestBoundSeconds) {
        qWarning().noquote() << QStringLiteral("The setting %1 is left out: \"%2\" is not a whole number of seconds "
                                               "from 1 to %3.")
                                    .arg(settings.group() + QLatin1Char('/') + key,
                                        settings.value(key).toString())
                                    .arg(kLongestBoundSeconds);
        return;
    }
    target = seconds;
}

} // namespace

int ConnectionTimings::keepAliveIdleSeconds() const
{
    return qMax(1, probeIntervalMs / 1000);
}

int ConnectionTimings::keepAliveIntervalSeconds() const
{
    return keepAliveIdleSeconds();
}

int ConnectionTimings::keepAliveCount() const
{
    const int interval = keepAliveIntervalSeconds();
    return qMax(1, (notRespondingSeconds + interval - 1) / interval);
}

ConnectionTimings ConnectionTimings::current()
{
    QMutexLocker lock(&timingsMutex);
    return processTimings;
}

void ConnectionTimings::setCurrent(const ConnectionTimings& timings)
{
    QMutexLocker lock(&timingsMutex);
    processTimings = timings;
}

void ConnectionTimings::readSettings(QSettings& settings)
{
    ConnectionTimings timings = current();
    settings.beginGroup(QStringLiteral("Network"));
    readSeconds(settings, QStringLiteral("ConnectTimeoutSeconds"), timings.connectTimeoutSeconds);
    readSeconds(settings, QStringLiteral("NotRespondingSeconds"), timings.notRespondingSeconds);
    int probeSeconds = timings.probeIntervalMs / 1000;
    const int probeBefore = probeSeconds;
    readSeconds(settings, QStringLiteral("ProbeIntervalSeconds"), probeSeconds);
    if (probeSeconds != probeBefore)
        timings.probeIntervalMs = probeSeconds * 1000;
    settings.endGroup();
    setCurrent(timings);
}

} // namespace ClientLib09
