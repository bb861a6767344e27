#pragma once

#include "ClientLib/Sources/ServerQueries.h"

#include <QHash>
#include <QObject>

#include <functional>

class JobInfo09;

namespace ClientLib09 {

// The answers one asker waits for: it asks the engine's log and lock queries through this, and each
// answer reaches the function given with its question, on the main thread, once. Forgetting (or
// deleting this) drops the answers still to come: an asker that moved on (a dialog closed, a pane
// gone) is never called back. The questions carry the job or server they are about by value, so an
// answer never reaches for a record that has gone. Asks whichever engine ServerProxy::instance()
// answers at the time of the question. Main thread only.
class ServerAnswers : public QObject
{
    Q_OBJECT

public:
    explicit ServerAnswers(QObject* parent = nullptr);
    ~ServerAnswers() override;

    void queryJobLock(const JobInfo09& job, std::function<void(const JobLockAnswer&)> answered);
    void changeJobLock(const JobInfo09& job, int lockStatus, std::function<void(const JobLockChange&)> answered);
    void queryLog(ulong serverId, LogQueryKind kind, const QString& query,
        std::function<void(const LogQueryAnswer&)> answered);

    // How many answers are still to come.
    int waitingCount() const;
    // The answers still to come are dropped.
    void forget();

private:
    void listen();
    void logQueried(const LogQueryAnswer& answer);
    void jobLockQueried(const JobLockAnswer& answer);
    void jobLockChanged(const JobLockChange& change);

    QHash<quint64, std::function<void(const LogQueryAnswer&)>> m_logs;
    QHash<quint64, std::function<void(const JobLockAnswer&)>> m_locks;
    QHash<quint64, std::function<void(const JobLockChange&)>> m_changes;
};

} // namespace ClientLib09
