#pragma once

#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/TestSupport/FakeConnection.h"

#include <QHash>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

class QEvent;

namespace ClientLib09 {

class FakeUserJobsProgressor;

// The fake engine of pane and shell tests: no server, no thread, everything on the calling thread.
// A test installs it in place of the real one and deletes it with the engine:
//
//     auto* engine = new FakeServerProxy;
//     ServerProxy::install(engine);          // ServerProxy::instance() answers it now
//     ...
//     ServerProxy::destroyInstance();
//
// It records every facade call as a line of text ("checkConnection(101)"), keeps connections whose
// state the test sets (ConnectionInfo handles read them as they read the engine's), answers the
// queries from what the test scripted (the log and lock queries after a delay the test sets, or when
// it releases them), and posts result events as the engine would. The connection
// queries follow the engine's rules: getConnections leaves out disabled and duplicate connections,
// connectionIds only disabled ones, userName is empty for a disabled one, and canViewMessages asks
// for an enabled connection of a user who is not a Customer.
class FakeServerProxy : public ServerProxy
{
    Q_OBJECT

public:
    FakeServerProxy();
    ~FakeServerProxy() override;

    // A complete, enabled and connected server ("Connected") on 127.0.0.1 for user "operator", with
    // the next id (101, 102, ... per fake).
    FakeConnection& addServer(const QString& serverName, int role = ConnectionInfo::OperatorRole);
    // The connection with the id, or null.
    FakeConnection* connection(ulong id) const;
    // The next connection added gets this id, and those after it count on from there (as an engine
    // would that numbers its connections from 1).
    void setNextConnectionId(ulong id) { m_lastId = id - 1; }

    // Every facade call so far, in order, as "operation(arguments)"; passwords are never recorded.
    const QStringList& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // The answer of an operation that answers a bool (checkConnection, checkDuplicateConnection,
    // pushJobs, cancelTransfer, sendUploadAgain, requestUserJobs, and changeJobLock's done).
    // Unscripted: false.
    void setAnswer(const QString& operation, const QVariant& answer);

    // The log and lock queries answer as the engine does, by signal and never before the call that
    // asked returned: after the operation's delay ("queryJobLock", "changeJobLock", "queryLog";
    // 0 by default: at the next turn of the event loop), or, with kHeld, when the test releases them.
    static constexpr int kHeld = -1;
    void setAnswerDelay(const QString& operation, int milliseconds);
    // Delivers the held answers of the operation (of all when empty) now, in the order asked.
    void releaseAnswers(const QString& operation = QString());
    int heldAnswerCount(const QString& operation = QString()) const;
    // queryJobLock answers this owner text, locked by another user or not.
    void setJobLockOwner(const QString& owner, bool lockedByOther);
    // queryJobLock answers as a call that failed: not answered (until set back).
    void setJobLockUnanswered(bool unanswered) { m_lockUnanswered = unanswered; }
    // changeJobLock answers as a call that got no verdict of the server (a lost answer): not
    // answered, not done (until set back).
    void setJobLockChangeUnanswered(bool unanswered) { m_lockChangeUnanswered = unanswered; }
    // Sets the connection's connected state and, when it changes, tells it as the engine does
    // (connectionChanged, at the next turn of the event loop).
    void setConnected(ulong id, bool connected);
    // queryLog answers these records of a server (a server without them answers none), and these
    // numbers (a count, an id; Exists answers whether the number is not 0). Unscripted: -1, false.
    // A server that is not connected answers as a call that failed: not answered.
    void setLogRecords(ulong id, const QList<LogRecord>& records);
    void setLogNumber(ulong id, LogQueryKind kind, int number);
    // userJobsProgressor(id) answers a progressor with these counters (null until set).
    void setUserJobsProgress(ulong id, int total, int done);
    // pendingWorkCount(id) answers this until the connection is removed (0 until set).
    void setPendingWork(ulong id, int count) { m_pendingWork.insert(id, count); }
    // The next takeResumedUploads hands these over (their upload objects the test made), then none.
    void setResumedUploads(const QList<JobInfo09>& jobs) { m_resumedUploads = jobs; }

    // Posts a result event to the object the process's event receiver names, as the engine does.
    void postResult(QEvent* event);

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
    // Recorded as the other form; the upload is freed at once.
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
    int pendingWorkCount(ulong id) const override;
    QList<JobInfo09> takeResumedUploads() override;

public slots:
    void changeRefreshInterval(int seconds) override;
    void changeInformationPeriod(int hours) override;
    void actualJobsListHandler(const QStringList& jobIds) override;

private:
    template <typename... Arguments>
    void record(const char* operation, const Arguments&... arguments);
    QVariant answer(const char* operation, const QVariant& unscripted) const;
    FakeConnection& add(const ConnectionSettings& settings);
    // Delivers the answer after the operation's delay, or keeps it until released.
    void answerLater(const QString& operation, std::function<void()> deliver);

    struct HeldAnswer
    {
        QString operation;
        std::function<void()> deliver;
    };

    std::map<ulong, std::unique_ptr<FakeConnection>> m_connections;
    ulong m_lastId = 100;
    QStringList m_calls;
    QHash<QString, QVariant> m_answers;
    QHash<QString, int> m_answerDelays;
    QList<HeldAnswer> m_heldAnswers;
    QString m_lockOwner;
    bool m_lockedByOther = false;
    bool m_lockUnanswered = false;
    bool m_lockChangeUnanswered = false;
    QMap<ulong, QList<LogRecord>> m_logRecords;
    QMap<QPair<ulong, int>, int> m_logNumbers;
    std::map<ulong, std::unique_ptr<FakeUserJobsProgressor>> m_progressors;
    QHash<ulong, int> m_pendingWork;
    QList<JobInfo09> m_resumedUploads;
};

} // namespace ClientLib09
