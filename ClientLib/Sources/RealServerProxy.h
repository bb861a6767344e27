#pragma once

#include "ClientLib/Sources/PersistActionList.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <functional>

#include <QHash>

#include <atomic>
#include <memory>

class ServerConnection;

namespace ClientLib09 {

class AnswerRoute;

// The real engine behind the facade: it drives the registry of connections (ConnectionManager) and
// keeps the pending actions. ServerProxy::instance() makes it on first use.
class RealServerProxy : public ServerProxy
{
    Q_OBJECT

public:
    RealServerProxy();
    // Removes the registry with every connection first, then the pending actions.
    ~RealServerProxy() override;

    ConnectionInfo addConnection(const QString& user, const QString& password, const QString& host, int port,
        bool secure, bool enabled) override;
    bool removeConnection(ulong id) override;
    void stopTransfers(ulong id) override;
    bool checkConnection(ulong id) override;
    bool checkDuplicateConnection(const QString& host, int port, const QString& user, ulong id) override;
    bool isConnected(ulong id) const override;
    bool isEnabled(ulong id) const override;
    QString userName(ulong id) const override;
    void getConnections(QList<ConnectionInfo>& list) const override;
    QList<ulong> connectionIds() const override;
    bool canViewMessages() const override;
    void refreshJobs() override;

    void submitFiles(const SubmitPointRecord& point, const QList<JobInfo09>& jobs) override;
    bool pushJobs(const QList<PushJobRecord>& records) override;
    bool cancelTransfer(ulong id, const QString& name, bool submit) override;
    bool sendUploadAgain(ulong id, const QString& name) override;
    void replaceJob(const PushJobRecord& record, TransferedFile* file) override;
    void replaceJob(const PushJobRecord& record, std::unique_ptr<OwnedUploadFile> upload) override;
    void downloadJob(JobInfo09* job, bool report) override;
    quint64 queryJobLock(const JobInfo09& job) override;
    quint64 changeJobLock(const JobInfo09& job, int lockStatus) override;

    void requestHeavyInfo(JobInfo09* job) override;
    bool requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes) override;
    void requestMetadata(
        ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes) override;
    UserJobsProgressor* userJobsProgressor(ulong id) const override;

    quint64 queryLog(ulong id, LogQueryKind kind, const QString& query) override;

    void savePersistActions() override;
    void loadPersistActions() override;
    QStringList pendingUploadPaths() const override;
    int pendingWorkCount(ulong id) const override;
    QList<JobInfo09> takeResumedUploads() override;
    PersistActionList& persistActions() { return m_actions; }

public slots:
    void changeRefreshInterval(int seconds) override;
    void changeInformationPeriod(int hours) override;
    void actualJobsListHandler(const QStringList& jobIds) override;

private:
    // Reads the stored actions of the registered connections into the list (see loadPersistActions).
    void readStoredActions();

    // The queries (RealServerProxyQueries.cpp). Each waits under its ticket until its answer comes
    // back from the server's query thread, or, when its server goes first, is answered unanswered.
    // Run is null for a server that is not asked.
    template <typename Answer>
    quint64 ask(Answer unanswered, std::function<void(ServerConnection&, Answer&)> run);
    template <typename Answer>
    void deliver(const Answer& answer);
    // The server's queries still waiting are answered now, unanswered.
    void answerWaitingQueries(ulong id);
    QHash<quint64, LogQueryAnswer>& waiting(const LogQueryAnswer&) { return m_logQueries; }
    QHash<quint64, JobLockAnswer>& waiting(const JobLockAnswer&) { return m_lockQueries; }
    QHash<quint64, JobLockChange>& waiting(const JobLockChange&) { return m_lockChanges; }
    void emitAnswer(const LogQueryAnswer& answer) { emit logQueried(answer); }
    void emitAnswer(const JobLockAnswer& answer) { emit jobLockQueried(answer); }
    void emitAnswer(const JobLockChange& change) { emit jobLockChanged(change); }

    PersistActionList m_actions;
    // Whether the stored actions were read in this run; until then a save must not replace them.
    std::atomic<bool> m_storedActionsRead{false};
    // Per registered connection, the identity ("host:port:user") its actions were last stored under.
    QHash<ulong, QString> m_storedKeys;
    std::shared_ptr<AnswerRoute> m_answers;
    QHash<quint64, LogQueryAnswer> m_logQueries;
    QHash<quint64, JobLockAnswer> m_lockQueries;
    QHash<quint64, JobLockChange> m_lockChanges;
};

} // namespace ClientLib09
