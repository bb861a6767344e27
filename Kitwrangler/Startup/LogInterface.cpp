#include "Kitwrangler/Startup/LogInterface.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace Korvane {

namespace {

struct SinkRegistry
{
    QMutex mutex;
    QMap<quintptr, ILogInterface*> sinks;
};

SinkRegistry& registry()
{
    static SinkRegistry instance;
    return instance;
}

} // namespace

ILogInterface::ILogInterface()
{
    SinkRegistry& sinks = registry();
    const QMutexLocker lock(&sinks.mutex);
    sinks.sinks.insert(quintptr(this), this);
}

ILogInterface::~ILogInterface()
{
    SinkRegistry& sinks = registry();
    const QMutexLocker lock(&sinks.mutex);
    sinks.sinks.remove(quintptr(this));
}

void LogMessage(int level, const QString& message, const QString& context)
{
    QMap<quintptr, ILogInterface*> snapshot;
    {
        SinkRegistry& sinks = registry();
        const QMutexLocker lock(&sinks.mutex);
        snapshot = sinks.sinks;
    }
    for (ILogInterface* sink : std::as_const(snapshot))
        sink->Log(level, message, context);
}

void LogDebug(const QString& message, const QString& context)
{
    LogMessage(LogLevelZip, message, context);
}

} // namespace Korvane
