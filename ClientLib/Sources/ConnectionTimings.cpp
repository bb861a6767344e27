#include "ClientLib/Sources/ConnectionTimings.h"

#include <QMutex>

namespace ClientLib09 {

namespace {

QMutex timingsMutex;
ConnectionTimings processTimings;

} // namespace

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

} // namespace ClientLib09
