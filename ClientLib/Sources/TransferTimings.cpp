#include "ClientLib/Sources/TransferTimings.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace ClientLib09 {

namespace {

QMutex& timingsMutex()
{
    static QMutex mutex;
    return mutex;
}

TransferTimings& storedTimings()
{
    static TransferTimings timings;
    return timings;
}

} // namespace

int TransferTimings::retryDelayMs(int failedAttempts) const
{
    qint64 delay = std::max(firstRetryDelayMs, 0);
    for (int attempt = 1; attempt < failedAttempts && delay < longestRetryDelayMs; ++attempt)
        delay *= 2;
    return int(std::min<qint64>(delay, longestRetryDelayMs));
}

TransferTimings TransferTimings::current()
{
    QMutexLocker lock(&timingsMutex());
    return storedTimings();
}

void TransferTimings::setCurrent(const TransferTimings& timings)
{
    QMutexLocker lock(&timingsMutex());
    storedTimings() = timings;
}

} // namespace ClientLib09
