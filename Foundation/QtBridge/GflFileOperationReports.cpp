#include "Foundation/QtBridge/GflFileOperationReports.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>

namespace {

using ListenerMap = std::map<quint32, GflFileOperationListener*>;

// Reports come from whichever thread runs a file operation, so the map is guarded; the dispatch
// works on a snapshot and holds no lock while listeners run.
QMutex& listenerMutex()
{
    static QMutex mutex;
    return mutex;
}

ListenerMap& listeners()
{
    static ListenerMap map;
    return map;
}

void dispatch(int level, const QString& message, const QString& operation)
{
    ListenerMap snapshot;
    {
        QMutexLocker lock(&listenerMutex());
        if (listeners().empty())
            return;
        snapshot = listeners();
    }
    for (const auto& entry : snapshot)
        entry.second->reportFileOperation(level, message, operation);
}

} // namespace

void gflAddFileOperationListener(quint32 key, GflFileOperationListener* listener)
{
    QMutexLocker lock(&listenerMutex());
    listeners()[key] = listener;
}

void gflRemoveFileOperationListener(quint32 key)
{
    QMutexLocker lock(&listenerMutex());
    listeners().erase(key);
}

void gflReportFileError(const QString& message, const QString& operation)
{
    dispatch(GflFileError, message, operation);
}

void gflReportFileWarning(const QString& message, const QString& operation)
{
    dispatch(GflFileWarning, message, operation);
}

void gflReportFileInfo(const QString& message, const QString& operation)
{
    dispatch(GflFileInfo, message, operation);
}
