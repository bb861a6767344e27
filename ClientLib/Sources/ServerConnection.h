#pragma once

#include "ClientLib/Sources/ConnectionEntry.h"
#include "ClientLib/Sources/PushEnd.h"
#include "ClientLib/Sources/PushJobRecord.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct LogRecord;

namespace sarvolt {
class Service;
class Status;
}

namespace ClientLib09 {
class LivenessWatch;
}

// One registered Torvex server: the settings the user edits and those in force, a plain and a TLS
// proxy, the connection state with its status text, and the calls that keep the connection alive
// or that the rest of the engine makes through it.
//
// Threads: made on the main thread; the connection thread connects and closes, and runs the status
// checks and pushes beside itself (runBeside), the request thread and its sending thread send client
// requests, the query threads make the interface's log and lock queries, the main thread reads the
// state. Each call is made on a proxy of its own, lent from the connection's pool for the call and
// given back after it (a context that made more than 120 calls is then replaced), so calls never wait
// for each other: one a live server holds holds up none of the server's other calls. Status checks
// may overlap; the answer of one begun before the last that was taken in, or before a connect or a
// close, changes nothing. The connection state changes under the state mutex; settings, texts and
// URLs are guarded by a data mutex that is only held for copies; the pool by its own. No two of them
// are held together; the outcome mutex, held while a check's answer is taken in, is taken before
// either.
//
// The user's action ends calls at any moment (cancelCalls, setClosing, cutConnect): as a state that a
// call lent a proxy after it also finds, so a call about to begin when the user acts never goes out.
//
// Whether the server is alive is its liveness watch's to judge, by a probe on a connection of its
// own: a call waits as long as the server answers that probe, however long it takes; when the probe
// goes unanswered for the bound the waiting calls (the transfers' too) are cut and the server shows
// "Server not responding". Whether a call's own connection is alive is that connection's to tell (its
// keep-alive, LivenessWatch): a call on a dead connection ends ("Connection lost" once the failure rule
// gives up on it).
class ServerConnection : public QObject, public ClientLib09::ConnectionEntry
{
    Q_OBJECT

public:
    ServerConnection(const QString& userName, const QString& password, const QString& host, int port,
        bool secure, bool enabled, QObject* parent = nullptr);
    ~ServerConnection() override;

    ulong id() const override { return m_id; }

    // Settings as edited; they take effect on applySettings. The edited-setting setters do
    // nothing for an unchanged value and otherwise set settingsChanged to whether the edited
    // settings are complete; the server name leaves it alone.
    ConnectionSettings editedSettings() const override;
    void setEnabled(bool enabled) override;
    void setUserName(const QString& userName) override;
    void setPassword(const QString& password) override;
    void setHost(const QString& host) override;
    void setPort(int port) override;
    void setServerName(const QString& serverName) override;

    ConnectionSettings activeSettings() const;
    QString serverName() const override; // the name in force
    QString statusText() const override;

    bool isConnected() const override { return m_connected; }
    bool isDisconnected() const { return m_disconnected; }
    bool isConnecting() const override { return m_connecting; }
    // The server was judged not responding (its probe went unanswered for the bound) and no connect
    // has succeeded since: the interface's queries then fail at once.
    bool isNotResponding() const { return m_notResponding; }
    bool isClosing() const override { return m_closing; }
    // Taking the connection out of service ends its calls at once, as the user's action ends them, and
    // every later one but the close that tells the server (kCancelled).
    void setClosing(bool closing);
    bool isDuplicate() const override { return m_duplicate; }
    void setDuplicate(bool duplicate) { m_duplicate = duplicate; }
    bool settingsChanged() const { return m_settingsChanged; }
    // The server refused the user name and password in force ("Incorrect user information") at the
    // last log-in; cleared by a log-in it takes and by settings applied with another address, port,
    // user name or password. The periodic check does not send refused credentials again
    // (ConnectionController).
    bool isLogInRefused() const { return m_logInRefused; }
    bool isSecure() const override { return m_secure; }
    bool compressUploads() const override { return m_compressUploads; }
    int role() const override { return m_role; }
    bool isStatusKnown() const { return m_statusKnown; }
    int releaseVersionNumber() const { return m_releaseVersionNumber; }
    int informationPeriod() const override { return m_informationPeriod; }
    void setInformationPeriod(int hours) { m_informationPeriod = hours; }
    int failureCount() const;
    // Calls made on the idle proxy that the next call of the kind in use takes (0 when none is idle).
    int callCount() const;

    // Copies for the transfer threads: the URL of the proxy in use and the UTF-8 credentials.
    QByteArray endpointUrl() const override;
    QByteArray userNameUtf8() const override;
    QByteArray passwordUtf8() const override;
    std::shared_ptr<ClientLib09::LivenessWatch> liveness() const override { return m_liveness; }

    // The edited settings take effect; the URLs are built again.
    void applySettings() override;
    // Builds the two URLs from the host and port in force; the endpoint becomes the URL of the
    // proxy in use.
    void buildEndpoints();
    // Probes the server over plain HTTP, then over TLS (TLS only once a connection was secure);
    // connected only when the server that answered accepts the credentials.
    bool connectToServer();
    // Status and log-in check; true when the connection is good. Checks may run side by side; one
    // whose answer comes after that of a later check, or after a connect or a close began, takes in
    // nothing and answers whether the connection is connected.
    bool checkStatus();
    // Disconnected at once; the server is told beside (its answer changes nothing).
    void closeConnection();

    // The client-request calls; the answers are the server's UTF-8 text.
    bool sendClientRequest(const QString& request, QByteArray& answer);
    bool checkClientRequestStatus(const QList<int>& requestIds, QByteArray& answer);
    bool abortClientRequests(const QList<int>& requestIds, QByteArray& answer);
    // Pushes the jobs on; the names of those the server did not process reach the interface in
    // one UnableProcessingEvent.
    void pushCheckpointJobs(const QList<ClientLib09::PushJobRecord>& jobs);

    // The interface's queries, made on the query thread. Log queries of the messages pane (request
    // types: 0 records, 2 count, 3 existence, 4 lowest and 5 highest id); only the output of the type
    // is written, and nothing when the call fails (false).
    bool getLogData(int requestType, const QString& query, int& number, bool& exists, QList<LogRecord>& records);
    // The lock holder as "user (address)"; empty when the job is free or the call failed (answered,
    // when given, tells which).
    QString getJobLockOwner(
        const QString& flowId, const QString& checkPointId, const QString& jobId, bool* answered = nullptr);
    // Whether the server made the change; answered, when given, tells whether it said so (false: the
    // call got no verdict of the server, and whether the lock changed is unknown).
    bool setJobLockStatus(const QString& flowId, const QString& checkPointId, const QString& jobId, int lockStatus,
        bool* answered = nullptr);

    // Cuts the calls on the wire, if any, and makes every later call fail at once. Any thread;
    // used when the connection is being torn down and its thread does not come back.
    void interruptCalls();
    // Ends the calls on the wire as the user's action ended them (kCancelled: no failure, no change of
    // state), and so every later one but a close until settings with every edit made before it are
    // applied (applySettings; settings taken as it came, without the edit it ends calls for, do not
    // count).
    // Any thread; used when the user disables or edits the connection, so that no call the server holds
    // keeps that from taking effect.
    void cancelCalls();
    // Ends the connect under way, if any, as the user's action ends it (the user asked to check the
    // connection again: a connect the server holds is started anew); the next connect goes as usual.
    // Any thread.
    void cutConnect();

    // Runs work beside the connection thread's own (a push, a status check, the call of a close), so
    // that a call the server holds there holds up none of the thread's other work. Any thread.
    void runBeside(std::function<void()> work);
    // Waits for the work run beside; the connection thread waits so before the connection goes.
    void waitForBesideWork();

signals:
    void connected(ulong id);
    void connectChanged(bool connected);
    // The push call of one record ended, as end tells. Emitted on the connection thread.
    void pushEnded(ulong id, const QString& jobPrefix, ClientLib09::PushEnd end);

protected:
    // The failure rule: a failed call is forgiven four times in a row while connected; the fifth,
    // or any failure while not connected, sets its failure text and disconnects. A call cut because
    // the server stopped answering its probe (kTimedOut) is never forgiven: the server is not
    // responding.
    void noteCallFailed(int code);
    // A call whose success proves the connection: the counter is reset and it is connected.
    void noteCallSucceeded();

    // The idle proxy of the kind that the next call takes, if any; for tests that watch the recycling.
    const sarvolt::Service* idleProxy(bool secure) const;

private:
    enum class ActiveProxy { None, Plain, Secure };
    // What a call is for, as the user's actions end it: work (ended by cancelCalls and setClosing), a
    // connect (also by cutConnect), a close (only by interruptCalls).
    enum class CallKind { Work, Connect, Close };
    enum class Probe { Answered, Refused, NotFound, Unreachable, NotPlain, TlsFailed, NotResponding, Reset };
    struct PooledProxy
    {
        std::unique_ptr<sarvolt::Service> service;
        bool secure = false;
        int calls = 0;
    };

    // One call on a proxy of the kind in use (plain or TLS), with the credentials and URL in force, lent
    // for the call; kNoContext without a call when there is none (no connect yet, TLS not set up, the
    // connection torn down), kCancelled when the user's action ended calls of its kind.
    int callServer(const std::function<int(sarvolt::Service&)>& call, CallKind kind = CallKind::Work);
    // The same call made beside (runBeside) on a proxy lent now, so that it goes to the server in force.
    void callBeside(std::function<int(sarvolt::Service&)> call, CallKind kind);
    // A proxy lent for a call of the kind; null with refusal telling why when there is none.
    std::unique_ptr<PooledProxy> borrowProxy(CallKind kind, int& refusal);
    // Whether the user's action ended calls of the kind; the pool's mutex held.
    bool isRefused(CallKind kind) const;
    void giveBack(std::unique_ptr<PooledProxy> proxy);
    // A connect or a close begins: the answers of the checks begun before it change nothing.
    void supersedeChecks();
    // A check begins; its ticket tells whether its answer may be taken in (takeCheckOutcome).
    quint64 beginCheck();
    // The outcome mutex held: true when no later check's answer, connect or close was taken in.
    bool takeCheckOutcome(quint64 ticket);
    // An idle proxy of the kind; the pool's mutex held.
    const PooledProxy* idleOfKind(bool secure) const;
    // Takes in a status answer: the status is known and its release number kept; false when the
    // server is older than any this client speaks to.
    bool noteStatus(const sarvolt::Status& status);
    // Asks whether uploads are compressed, with the success side of the failure rule.
    void queryCompressClientJobs(CallKind kind);
    // The connect probe, through the liveness watch.
    Probe probe(bool secure, const QByteArray& url);
    void buildEndpointsLocked();
    void applySettingsLocked();
    void setStatusText(const QString& text);
    void setConnectedState(bool connected);
    // The server left its probe unanswered: "Server not responding", disconnected, the failure count
    // starts afresh.
    void noteNotResponding();
    // The status text of a call that failed: not responding, reset, or not found.
    static QString failureText(int code);
    // The interface's queries: false (no call) while the server is not responding.
    bool mayQuery() const { return !m_notResponding; }
    // One of them, with the failure side of the rule; kNoContext without a call while the server is
    // not responding.
    template <typename Call>
    int queryCall(Call call);
    // A client-request call, with the failure side of the rule.
    template <typename Call>
    bool callForText(Call call);
    template <typename T>
    void changeEdited(T ConnectionSettings::*field, const T& value);

    const ulong m_id;
    // Made first and given to every proxy of the server; the transfers share it.
    const std::shared_ptr<ClientLib09::LivenessWatch> m_liveness;

    mutable QMutex m_dataMutex;
    ConnectionSettings m_edited;
    ConnectionSettings m_active;
    QString m_statusText;
    QByteArray m_httpUrl;
    QByteArray m_httpsUrl;
    QByteArray m_endpoint;
    QByteArray m_userNameUtf8;
    QByteArray m_passwordUtf8;
    quint64 m_editGeneration = 0; // counts the edits of the settings

    mutable QMutex m_stateMutex;
    int m_failureCount = 0;
    std::atomic<bool> m_connected {false};
    std::atomic<bool> m_disconnected {true};

    QMutex m_outcomeMutex;
    quint64 m_stateTicket = 0;
    quint64 m_appliedTicket = 0;

    struct LentProxy
    {
        sarvolt::Service* service;
        CallKind kind;
    };
    mutable QMutex m_poolMutex;
    std::vector<std::unique_ptr<PooledProxy>> m_idle;
    QList<LentProxy> m_lent;
    bool m_interrupted = false;
    bool m_callsCancelled = false; // until settings with the edits made before it are applied
    quint64 m_cancelledAtEdit = 0; // the edits made before the last cancel
    bool m_connectCut = false; // until the next connect begins
    std::atomic<ActiveProxy> m_activeProxy {ActiveProxy::None};

    std::atomic<bool> m_connecting {false};
    std::atomic<bool> m_notResponding {false};
    std::atomic<bool> m_closing {false};
    std::atomic<bool> m_duplicate {false};
    std::atomic<bool> m_settingsChanged {false};
    std::atomic<bool> m_logInRefused {false};
    std::atomic<bool> m_secure {false};
    std::atomic<bool> m_compressUploads {false};
    std::atomic<int> m_role {0};
    std::atomic<bool> m_statusKnown {false};
    std::atomic<int> m_releaseVersionNumber {0};
    std::atomic<int> m_informationPeriod {24};

    // Last: it is waited for before the rest goes.
    QThreadPool m_beside;
};
