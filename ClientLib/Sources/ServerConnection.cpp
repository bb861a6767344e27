#include "ClientLib/Sources/ServerConnection.h"

#include "ClientLib/Sources/ClientRequestCalls.h"
#include "ClientLib/Sources/ConnectionDirectory.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/LivenessWatch.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/ServiceFactory.h"
#include "ClientLib/Sources/TlsClientFiles.h"

#include "ServiceBinding/CallInterruption.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"

#include <QUrl>

#include <algorithm>
#include <atomic>

namespace {

// Ids are never reused; the first connection of a process gets 101.
std::atomic<ulong> lastId {100};

// More calls than this on one context and it is replaced as it is given back.
constexpr int kCallsBeforeRecycling = 120;
// Failures forgiven in a row while connected.
constexpr int kForgivenFailures = 4;
// Servers older than this release cannot serve this client.
constexpr int kOldestReleaseVersion = 10;
// Threads for work beside the connection thread's (checks, pushes, closes); more wait for one.
constexpr int kBesideThreads = 16;

const char kServerConnectedText[] = "Connected";
const char kServerWrongLogInText[] = "Wrong user or password";

// What the server said of the credentials in force.
enum class LogIn { Taken, Refused, Unknown };

// The server's own word on the credentials: the status it reads with them ("Wrong user or password"),
// or its refusal of the log-in check (HTTP 401). Any other failure of the check (a fault that refuses
// nothing of them, a gateway's or an error page, the network) tells nothing of them: the check failed.
LogIn logInOf(const QString& serverStatus, int logInCode)
{
    if (serverStatus == QLatin1String(kServerWrongLogInText)
        || sarvolt::outcomeOf(logInCode) == sarvolt::CallOutcome::LogInRefused)
        return LogIn::Refused;
    return logInCode == sarvolt::kCallOk ? LogIn::Taken : LogIn::Unknown;
}

// The address without the scheme a user may have typed before it.
QString withoutScheme(QString host)
{
    host.remove(QStringLiteral("https://"));
    host.remove(QStringLiteral("http://"));
    return host;
}

QByteArray buildUrl(const QString& scheme, const QString& host, int port)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPort(port);
    return url.toEncoded();
}

} // namespace

ServerConnection::ServerConnection(const QString& userName, const QString& password, const QString& host,
    int port, bool secure, bool enabled, QObject* parent)
    : QObject(parent)
    , m_id(++lastId)
    , m_liveness(std::make_shared<ClientLib09::LivenessWatch>())
    , m_secure(secure)
{
    m_active.enabled = enabled;
    m_active.host = host;
    m_active.port = port;
    m_active.userName = userName;
    m_active.password = password;
    m_edited = m_active;
    m_userNameUtf8 = userName.toUtf8();
    m_passwordUtf8 = password.toUtf8();
    m_statusText = tr("Never connected");
    m_liveness->setNotRespondingHandler([this] { noteNotResponding(); });
    m_beside.setMaxThreadCount(kBesideThreads);
    buildEndpointsLocked();
    ClientLib09::ConnectionDirectory::add(this);
}

ServerConnection::~ServerConnection()
{
    waitForBesideWork();
    // Handles stop finding the connection before any of it goes away; transfers that still hold
    // its watch no longer reach it.
    ClientLib09::ConnectionDirectory::remove(this);
    m_liveness->setNotRespondingHandler({});
    QMutexLocker lock(&m_poolMutex);
    m_idle.clear();
}

ConnectionSettings ServerConnection::editedSettings() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_edited;
}

template <typename T>
void ServerConnection::changeEdited(T ConnectionSettings::*field, const T& value)
{
    QMutexLocker lock(&m_dataMutex);
    if (m_edited.*field == value)
        return;
    m_edited.*field = value;
    ++m_editGeneration;
    m_settingsChanged = m_edited.isComplete();
}

void ServerConnection::setEnabled(bool enabled)
{
    changeEdited(&ConnectionSettings::enabled, enabled);
    // Disabling acts at once: no call the server holds goes on.
    if (!enabled)
        cancelCalls();
}

void ServerConnection::setUserName(const QString& userName)
{
    changeEdited(&ConnectionSettings::userName, userName);
}

void ServerConnection::setPassword(const QString& password)
{
    changeEdited(&ConnectionSettings::password, password);
}

void ServerConnection::setHost(const QString& host)
{
    changeEdited(&ConnectionSettings::host, host);
}

void ServerConnection::setPort(int port)
{
    changeEdited(&ConnectionSettings::port, port);
}

void ServerConnection::setServerName(const QString& serverName)
{
    QMutexLocker lock(&m_dataMutex);
    m_edited.serverName = serverName;
}

ConnectionSettings ServerConnection::activeSettings() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_active;
}

QString ServerConnection::serverName() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_active.serverName;
}

QString ServerConnection::statusText() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_statusText;
}

void ServerConnection::setStatusText(const QString& text)
{
    QMutexLocker lock(&m_dataMutex);
    m_statusText = text;
}

int ServerConnection::failureCount() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_failureCount;
}

QByteArray ServerConnection::endpointUrl() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_endpoint;
}

QByteArray ServerConnection::userNameUtf8() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_userNameUtf8;
}

QByteArray ServerConnection::passwordUtf8() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_passwordUtf8;
}

void ServerConnection::buildEndpoints()
{
    QMutexLocker lock(&m_dataMutex);
    buildEndpointsLocked();
}

void ServerConnection::buildEndpointsLocked()
{
    m_active.host = withoutScheme(m_active.host);
    m_httpUrl = buildUrl(QStringLiteral("http"), m_active.host, m_active.port);
    m_httpsUrl = buildUrl(QStringLiteral("https"), m_active.host, m_active.port);
    m_endpoint = m_activeProxy == ActiveProxy::Secure ? m_httpsUrl : m_httpUrl;
    // The watch probes the proxy in use; none before the first connect attempt.
    m_liveness->setTarget(m_activeProxy == ActiveProxy::None ? QByteArray() : m_endpoint,
        m_activeProxy == ActiveProxy::Secure);
}

void ServerConnection::applySettings()
{
    quint64 applied = 0;
    {
        QMutexLocker lock(&m_dataMutex);
        applySettingsLocked();
        applied = m_editGeneration;
    }
    // What the user's action ended was for the settings before; an edit made as these were taken (a
    // Disable) is not among them, and its cancel stays.
    QMutexLocker pool(&m_poolMutex);
    if (applied >= m_cancelledAtEdit)
        m_callsCancelled = false;
}

void ServerConnection::applySettingsLocked()
{
    const ConnectionSettings before = m_active;
    const QString& hostBefore = before.host;
    const int portBefore = before.port;
    // A name taken from the address follows the address; a name the server gave stays until the
    // server answers again.
    if (!hostBefore.isEmpty() && withoutScheme(m_edited.serverName) == hostBefore)
        m_edited.serverName.clear();
    m_active = m_edited;
    if (m_active.serverName.isEmpty()) {
        m_active.serverName = m_edited.host;
        m_edited.serverName = m_edited.host;
    }
    buildEndpointsLocked();
    // Being secure belongs to the server that was reached; another address starts afresh.
    if (m_active.host != hostBefore || m_active.port != portBefore)
        m_secure = false;
    // Each call's proxy takes these copies as it is lent (borrowProxy).
    m_userNameUtf8 = m_active.userName.toUtf8();
    m_passwordUtf8 = m_active.password.toUtf8();
    m_settingsChanged = false;
    // Credentials refused by one server are another matter once the user changed them or the server.
    if (m_active.host != hostBefore || m_active.port != portBefore || m_active.userName != before.userName
        || m_active.password != before.password)
        m_logInRefused = false;
}

bool ServerConnection::isRefused(CallKind kind) const
{
    switch (kind) {
    case CallKind::Close:
        return false;
    case CallKind::Connect:
        return m_connectCut || m_callsCancelled || m_closing;
    case CallKind::Work:
        break;
    }
    return m_callsCancelled || m_closing;
}

std::unique_ptr<ServerConnection::PooledProxy> ServerConnection::borrowProxy(CallKind kind, int& refusal)
{
    refusal = sarvolt::kNoContext;
    const ActiveProxy active = m_activeProxy;
    if (active == ActiveProxy::None)
        return nullptr;
    const bool secure = active == ActiveProxy::Secure;
    std::unique_ptr<PooledProxy> proxy;
    {
        QMutexLocker lock(&m_poolMutex);
        if (m_interrupted)
            return nullptr;
        if (isRefused(kind)) {
            refusal = sarvolt::kCancelled;
            return nullptr;
        }
        const auto idle = std::find_if(m_idle.begin(), m_idle.end(),
            [secure](const std::unique_ptr<PooledProxy>& kept) { return kept->secure == secure; });
        if (idle != m_idle.end()) {
            proxy = std::move(*idle);
            m_idle.erase(idle);
        }
    }
    if (!proxy) {
        proxy = std::make_unique<PooledProxy>();
        proxy->secure = secure;
        bool tlsReady = false;
        // A TLS proxy whose set-up failed would not check the server: it is never used. The TLS files
        // are looked for only when a TLS proxy is first needed.
        proxy->service = ClientLib09::createService(secure, sarvolt::ContextUse::Calls, m_liveness, &tlsReady);
        if (!proxy->service->hasContext() || (secure && !tlsReady))
            return nullptr;
    }
    QByteArray url, user, password;
    {
        QMutexLocker lock(&m_dataMutex);
        url = secure ? m_httpsUrl : m_httpUrl;
        user = m_userNameUtf8;
        password = m_passwordUtf8;
    }
    proxy->service->setEndpoint(url.constData());
    proxy->service->setCredentials(user.toStdString(), password.toStdString());
    QMutexLocker lock(&m_poolMutex);
    if (m_interrupted)
        return nullptr;
    // The user may have acted since the look above; from here on a cancel finds the proxy lent.
    if (isRefused(kind)) {
        refusal = sarvolt::kCancelled;
        if (proxy->secure == (m_activeProxy == ActiveProxy::Secure))
            m_idle.push_back(std::move(proxy));
        return nullptr;
    }
    ++proxy->calls;
    // A cancel of the proxy's last lending is over; the calls of this one go on until one of theirs.
    sarvolt::resumeCalls(*proxy->service);
    m_lent.append({proxy->service.get(), kind});
    return proxy;
}

void ServerConnection::giveBack(std::unique_ptr<PooledProxy> proxy)
{
    QMutexLocker lock(&m_poolMutex);
    const sarvolt::Service* service = proxy->service.get();
    m_lent.removeIf([service](const LentProxy& lent) { return lent.service == service; });
    // A context that served many calls is replaced (what reading answers leaves in it grows), and so
    // is one of the kind no longer in use.
    if (m_interrupted || proxy->calls > kCallsBeforeRecycling || proxy->secure != (m_activeProxy == ActiveProxy::Secure))
        return;
    m_idle.push_back(std::move(proxy));
}

int ServerConnection::callServer(const std::function<int(sarvolt::Service&)>& call, CallKind kind)
{
    int refusal = sarvolt::kNoContext;
    std::unique_ptr<PooledProxy> proxy = borrowProxy(kind, refusal);
    if (!proxy)
        return refusal;
    const int code = call(*proxy->service);
    giveBack(std::move(proxy));
    return code;
}

void ServerConnection::callBeside(std::function<int(sarvolt::Service&)> call, CallKind kind)
{
    int refusal = sarvolt::kNoContext;
    std::shared_ptr<PooledProxy> proxy = borrowProxy(kind, refusal);
    if (!proxy)
        return;
    runBeside([this, proxy, call = std::move(call)]() mutable {
        call(*proxy->service);
        giveBack(std::make_unique<PooledProxy>(std::move(*proxy)));
    });
}

void ServerConnection::runBeside(std::function<void()> work)
{
    m_beside.start(std::move(work));
}

void ServerConnection::waitForBesideWork()
{
    m_beside.waitForDone();
}

void ServerConnection::supersedeChecks()
{
    QMutexLocker lock(&m_outcomeMutex);
    m_appliedTicket = ++m_stateTicket;
}

quint64 ServerConnection::beginCheck()
{
    QMutexLocker lock(&m_outcomeMutex);
    return ++m_stateTicket;
}

bool ServerConnection::takeCheckOutcome(quint64 ticket)
{
    if (ticket < m_appliedTicket)
        return false;
    m_appliedTicket = ticket;
    return true;
}

const ServerConnection::PooledProxy* ServerConnection::idleOfKind(bool secure) const
{
    for (const std::unique_ptr<PooledProxy>& idle : m_idle) {
        if (idle->secure == secure)
            return idle.get();
    }
    return nullptr;
}

int ServerConnection::callCount() const
{
    QMutexLocker lock(&m_poolMutex);
    const PooledProxy* idle = idleOfKind(m_activeProxy == ActiveProxy::Secure);
    return idle ? idle->calls : 0;
}

const sarvolt::Service* ServerConnection::idleProxy(bool secure) const
{
    QMutexLocker lock(&m_poolMutex);
    const PooledProxy* idle = idleOfKind(secure);
    return idle ? idle->service.get() : nullptr;
}

ServerConnection::Probe ServerConnection::probe(bool secure, const QByteArray& url)
{
    // On the watch's own connection, waiting as long as a live server may take to answer.
    const ClientLib09::LivenessWatch::ProbeResult probed = m_liveness->probe(secure, url);
    if (!probed.tlsReady)
        return Probe::TlsFailed;
    switch (sarvolt::outcomeOf(probed.code)) {
    case sarvolt::CallOutcome::Succeeded:
        return probed.answer == 1 ? Probe::Answered : Probe::Refused;
    case sarvolt::CallOutcome::NotFound:
        return Probe::NotFound;
    case sarvolt::CallOutcome::Unreachable:
        return Probe::Unreachable;
    case sarvolt::CallOutcome::TlsFailed:
        return Probe::TlsFailed;
    // A fault or an HTTP status shows the server speaks plain HTTP.
    case sarvolt::CallOutcome::Refused:
    case sarvolt::CallOutcome::LogInRefused:
    case sarvolt::CallOutcome::HttpError:
        return Probe::Refused;
    // Its connection died within the probe's bound: the server's system stopped answering.
    case sarvolt::CallOutcome::TimedOut:
    case sarvolt::CallOutcome::Lost:
        return Probe::NotResponding;
    case sarvolt::CallOutcome::Reset:
        return Probe::Reset;
    case sarvolt::CallOutcome::NotSent:
    case sarvolt::CallOutcome::NoAnswer:
    case sarvolt::CallOutcome::Cancelled:
        break;
    }
    return Probe::NotPlain;
}

bool ServerConnection::connectToServer()
{
    if (m_closing) {
        m_connecting = false;
        setConnectedState(false);
        return false;
    }
    // A connect the user cut before is over (forgotten before this one shows as under way, so a cut of
    // this one is kept); the checks begun before it change nothing.
    {
        QMutexLocker lock(&m_poolMutex);
        m_connectCut = false;
    }
    m_connecting = true;
    supersedeChecks();
    QByteArray httpUrl, httpsUrl;
    {
        QMutexLocker lock(&m_dataMutex);
        httpUrl = m_httpUrl;
        httpsUrl = m_httpsUrl;
        m_endpoint = m_httpUrl;
    }
    // Once a connection was secure it is never tried over plain HTTP again, where the Basic
    // credentials would travel in clear.
    const bool tlsOnly = m_secure;
    ActiveProxy answered = ActiveProxy::None;
    bool statusCounted = false;
    Probe plain = Probe::NotPlain;
    if (!tlsOnly) {
        plain = probe(false, httpUrl);
        if (plain == Probe::Answered)
            answered = ActiveProxy::Plain;
    }
    // A server that took the plain probe and never answered would not answer over TLS either (a
    // TLS server answers a plain request at once, refusing it): it is not asked again.
    if (plain == Probe::NotResponding) {
        setStatusText(tr("Server not responding"));
        m_activeProxy = ActiveProxy::Plain;
        m_notResponding = true;
    } else if (answered == ActiveProxy::None && !m_closing) {
        const Probe tls = probe(true, httpsUrl);
        if (tls == Probe::Answered) {
            answered = ActiveProxy::Secure;
        } else {
            // A server that is there but whose TLS cannot be trusted (or set up) is not "not found";
            // a TLS server may reset the plain probe it cannot read. One that resets both was reset.
            const bool tlsProblem = tls == Probe::TlsFailed && (plain == Probe::NotPlain || plain == Probe::Reset);
            const bool reset = !tlsProblem && (tls == Probe::Reset || plain == Probe::Reset);
            // Not found only when the name is none; a name whose every address refused, or a server
            // that takes no clients, is there but cannot be reached.
            const bool notFound = tls == Probe::NotFound || plain == Probe::NotFound;
            setStatusText(tls == Probe::NotResponding ? tr("Server not responding")
                    : tlsProblem                      ? tr("Secure connection failed")
                    : reset                           ? tr("Connection reset by the server")
                    : notFound                        ? tr("Server not found")
                                                      : tr("Server not reachable"));
            m_notResponding = tls == Probe::NotResponding;
            m_activeProxy = tlsOnly ? ActiveProxy::Secure : ActiveProxy::Plain;
        }
    }
    if (answered != ActiveProxy::None) {
        m_activeProxy = answered;
        m_secure = answered == ActiveProxy::Secure;
        // The calls that follow are watched against the proxy that answered.
        buildEndpoints();
        // The probe carries no credentials: only a server that accepts them makes it connected,
        // so refused credentials stay refused however often the probe answers.
        // The server's name from the first answer on, whether or not the credentials are taken (the
        // status needs no log-in).
        std::vector<sarvolt::Status> statuses;
        const int statusCode
            = callServer([&](sarvolt::Service& proxy) { return proxy.GetStatus(statuses); }, CallKind::Connect);
        const bool statusRead = statusCode == sarvolt::kCallOk && !statuses.empty();
        const QString serverStatus = statusRead ? sarvolt::fromWide(statuses.front().mStatus) : QString();
        if (statusRead) {
            const QString name = sarvolt::fromWide(statuses.front().mServerName);
            QMutexLocker lock(&m_dataMutex);
            m_active.serverName = name;
            m_edited.serverName = name;
        }
        int role = 0;
        // A server that stopped answering after the probe is not asked again, nor is one the user's
        // action left.
        const sarvolt::CallOutcome statusOutcome = sarvolt::outcomeOf(statusCode);
        const int code = statusOutcome == sarvolt::CallOutcome::TimedOut || statusOutcome == sarvolt::CallOutcome::Cancelled
            ? statusCode
            : callServer([&](sarvolt::Service& proxy) { return proxy.CheckUserNameAndPass(role); }, CallKind::Connect);
        // Only the server's word on them tells whether the credentials are taken.
        const LogIn logIn = logInOf(serverStatus, code);
        if (logIn != LogIn::Unknown)
            m_logInRefused = logIn == LogIn::Refused;
        if (logIn == LogIn::Taken) {
            m_role = role;
            setStatusText(answered == ActiveProxy::Secure ? tr("Connected securely") : tr("Connected"));
            // The status answer counts as a status check's: the log queries need not wait for the
            // first periodic check.
            statusCounted = statusRead;
            if (statusRead && !noteStatus(statuses.front())) {
                setStatusText(tr("Incompatible Torvex server version"));
                answered = ActiveProxy::None;
            }
        } else if (logIn == LogIn::Refused) {
            setStatusText(tr("Incorrect user information"));
            answered = ActiveProxy::None;
        } else {
            // A connect the user's action ended keeps the text it had.
            if (sarvolt::outcomeOf(code) != sarvolt::CallOutcome::Cancelled)
                setStatusText(failureText(code));
            m_notResponding = sarvolt::outcomeOf(code) == sarvolt::CallOutcome::TimedOut;
            answered = ActiveProxy::None;
        }
    }
    buildEndpoints();
    m_connecting = false;
    setConnectedState(answered != ActiveProxy::None);
    if (answered == ActiveProxy::None)
        return false;
    // As after a status check: uploads know whether to compress from the connect on.
    if (statusCounted)
        queryCompressClientJobs(CallKind::Connect);
    return true;
}

bool ServerConnection::checkStatus()
{
    if (!activeSettings().enabled) {
        closeConnection();
        setStatusText(tr("Disabled"));
        return false;
    }
    const quint64 ticket = beginCheck();
    std::vector<sarvolt::Status> statuses;
    const int statusCode = callServer([&](sarvolt::Service& proxy) { return proxy.GetStatus(statuses); });
    // An answer without a status record tells nothing about the server: it counts as failed.
    if (statusCode != sarvolt::kCallOk || statuses.empty()) {
        if (sarvolt::outcomeOf(statusCode) == sarvolt::CallOutcome::TimedOut) {
            noteNotResponding();
            return false;
        }
        // A check the user's action ended tells nothing either: the state stays.
        if (sarvolt::outcomeOf(statusCode) == sarvolt::CallOutcome::Cancelled)
            return isConnected();
        QMutexLocker outcome(&m_outcomeMutex);
        if (!takeCheckOutcome(ticket))
            return isConnected();
        // Never forgiven; like every failure that disconnects, it starts the count afresh.
        {
            QMutexLocker lock(&m_stateMutex);
            m_failureCount = 0;
        }
        setStatusText(failureText(statusCode));
        setConnectedState(false);
        return false;
    }
    const sarvolt::Status& status = statuses.front();
    const QString name = sarvolt::fromWide(status.mServerName);
    const QString serverStatus = sarvolt::fromWide(status.mStatus);
    const bool serverSaysConnected = serverStatus == QLatin1String(kServerConnectedText);
    QString text = serverSaysConnected ? tr("Connected") : serverStatus;
    int role = 0;
    const int logInCode = callServer([&](sarvolt::Service& proxy) { return proxy.CheckUserNameAndPass(role); });
    if (sarvolt::outcomeOf(logInCode) == sarvolt::CallOutcome::Cancelled)
        return isConnected();
    if (sarvolt::outcomeOf(logInCode) == sarvolt::CallOutcome::TimedOut) {
        noteNotResponding();
        return false;
    }
    // Credentials the server refused are not connected; a log-in check that failed otherwise is not
    // "Connected" either, but says why, and the next check tries again.
    const LogIn logIn = logInOf(serverStatus, logInCode);
    bool ok = logIn == LogIn::Taken;
    if (logIn == LogIn::Refused)
        text = tr("Incorrect user information");
    else if (ok && m_secure)
        text = tr("Connected securely");
    else if (!ok && serverSaysConnected)
        text = failureText(logInCode);
    {
        // Taken in only when no later check, connect or close was.
        QMutexLocker outcome(&m_outcomeMutex);
        if (!takeCheckOutcome(ticket))
            return isConnected();
        {
            QMutexLocker lock(&m_dataMutex);
            m_active.serverName = name;
            m_edited.serverName = name;
        }
        if (ok)
            m_role = role;
        if (logIn != LogIn::Unknown)
            m_logInRefused = logIn == LogIn::Refused;
        if (!noteStatus(status)) {
            text = tr("Incompatible Torvex server version");
            ok = false;
        }
        setStatusText(text);
        setConnectedState(ok);
    }
    if (!ok)
        return false;
    queryCompressClientJobs(CallKind::Work);
    return true;
}

bool ServerConnection::noteStatus(const sarvolt::Status& status)
{
    m_statusKnown = true;
    m_releaseVersionNumber = status.mReleaseVersionNumber;
    return status.mReleaseVersionNumber >= kOldestReleaseVersion;
}

void ServerConnection::queryCompressClientJobs(CallKind kind)
{
    bool compress = false;
    const int code
        = callServer([&](sarvolt::Service& proxy) { return proxy.GetCompressClientJobs(compress); }, kind);
    if (code == sarvolt::kCallOk) {
        m_compressUploads = compress;
        noteCallSucceeded();
    } else {
        noteCallFailed(code);
    }
}

void ServerConnection::closeConnection()
{
    if (!m_connected)
        return;
    supersedeChecks();
    setStatusText(tr("Disconnected"));
    setConnectedState(false);
    // Nothing waits for the server's answer, which changes nothing: a close the server holds holds up
    // neither the settings that follow it nor the connection thread.
    callBeside(
        [](sarvolt::Service& proxy) {
            int result = 0;
            return proxy.CloseConnection(result);
        },
        CallKind::Close);
}

template <typename Call>
bool ServerConnection::callForText(Call call)
{
    const int code = callServer(call);
    // These calls prove nothing about the connection when they succeed.
    if (code != sarvolt::kCallOk) {
        noteCallFailed(code);
        return false;
    }
    return true;
}

bool ServerConnection::sendClientRequest(const QString& request, QByteArray& answer)
{
    return callForText([&](sarvolt::Service& proxy) { return ClientLib09::sendClientRequest(proxy, request, answer); });
}

bool ServerConnection::checkClientRequestStatus(const QList<int>& requestIds, QByteArray& answer)
{
    return callForText(
        [&](sarvolt::Service& proxy) { return ClientLib09::checkClientRequestStatus(proxy, requestIds, answer); });
}

bool ServerConnection::abortClientRequests(const QList<int>& requestIds, QByteArray& answer)
{
    return callForText(
        [&](sarvolt::Service& proxy) { return ClientLib09::abortClientRequests(proxy, requestIds, answer); });
}

void ServerConnection::pushCheckpointJobs(const QList<ClientLib09::PushJobRecord>& jobs)
{
    QStringList unprocessed;
    for (const ClientLib09::PushJobRecord& job : jobs) {
        sarvolt::PushJobStatus status;
        for (const QString& id : job.pushConnections)
            status.connectionIds.push_back(sarvolt::toWide(id));
        status.metadataXmlStr = sarvolt::toWide(job.metadataXml);
        status.jobName = sarvolt::toWide(job.jobName);
        int result = 0;
        const int code = callServer([&](sarvolt::Service& proxy) {
            return proxy.PushCheckpointJob(sarvolt::toWide(job.flowId), sarvolt::toWide(job.checkPointId),
                sarvolt::toWide(job.jobPrefix), status, result);
        });
        ClientLib09::PushEnd end = ClientLib09::PushEnd::Answered;
        if (code != sarvolt::kCallOk) {
            noteCallFailed(code);
            // Only the server's refusal, or a call that never left, says the route was not taken.
            end = sarvolt::speakerOf(code) == sarvolt::Speaker::Server || !sarvolt::mayHaveReachedServer(code)
                ? ClientLib09::PushEnd::NotTaken
                : ClientLib09::PushEnd::AnswerLost;
        } else if (result > 0) {
            unprocessed << job.jobName;
        }
        emit pushEnded(m_id, job.jobPrefix, end);
    }
    if (!unprocessed.isEmpty())
        ClientLib09::postResultEvent(new ClientLib09::UnableProcessingEvent(unprocessed));
}

void ServerConnection::interruptCalls()
{
    m_liveness->interruptProbes();
    QMutexLocker lock(&m_poolMutex);
    m_interrupted = true;
    for (const LentProxy& lent : std::as_const(m_lent))
        sarvolt::interruptCalls(*lent.service);
    m_idle.clear();
}

void ServerConnection::cancelCalls()
{
    quint64 edit = 0;
    {
        QMutexLocker lock(&m_dataMutex);
        edit = m_editGeneration;
    }
    QMutexLocker lock(&m_poolMutex);
    m_callsCancelled = true;
    m_cancelledAtEdit = std::max(m_cancelledAtEdit, edit);
    for (const LentProxy& lent : std::as_const(m_lent))
        sarvolt::cancelCalls(*lent.service);
}

void ServerConnection::setClosing(bool closing)
{
    QMutexLocker lock(&m_poolMutex);
    m_closing = closing;
    if (!closing)
        return;
    for (const LentProxy& lent : std::as_const(m_lent)) {
        if (lent.kind != CallKind::Close)
            sarvolt::cancelCalls(*lent.service);
    }
}

void ServerConnection::cutConnect()
{
    QMutexLocker lock(&m_poolMutex);
    m_connectCut = true;
    for (const LentProxy& lent : std::as_const(m_lent)) {
        if (lent.kind == CallKind::Connect)
            sarvolt::cancelCalls(*lent.service);
    }
}

void ServerConnection::noteCallFailed(int code)
{
    if (sarvolt::outcomeOf(code) == sarvolt::CallOutcome::TimedOut) {
        noteNotResponding();
        return;
    }
    // Ended by the user's action: nothing is known of the server.
    if (sarvolt::outcomeOf(code) == sarvolt::CallOutcome::Cancelled)
        return;
    {
        QMutexLocker lock(&m_stateMutex);
        if (m_connected && m_failureCount < kForgivenFailures) {
            ++m_failureCount;
            return;
        }
        m_failureCount = 0;
    }
    setStatusText(failureText(code));
    setConnectedState(false);
}

void ServerConnection::noteCallSucceeded()
{
    {
        QMutexLocker lock(&m_stateMutex);
        m_failureCount = 0;
    }
    setConnectedState(true);
}

void ServerConnection::noteNotResponding()
{
    {
        QMutexLocker lock(&m_stateMutex);
        m_failureCount = 0;
    }
    m_notResponding = true;
    setStatusText(tr("Server not responding"));
    setConnectedState(false);
}

QString ServerConnection::failureText(int code)
{
    switch (sarvolt::outcomeOf(code)) {
    case sarvolt::CallOutcome::TimedOut:
        return tr("Server not responding");
    case sarvolt::CallOutcome::Reset:
        return tr("Connection reset by the server");
    // Only a name that does not resolve is not found.
    case sarvolt::CallOutcome::NotFound:
        return tr("Server not found");
    case sarvolt::CallOutcome::Unreachable:
        return tr("Server not reachable");
    case sarvolt::CallOutcome::TlsFailed:
        return tr("Secure connection failed");
    // The server's refusal, or a page of a gateway or of a server that failed.
    case sarvolt::CallOutcome::Refused:
    case sarvolt::CallOutcome::LogInRefused:
    case sarvolt::CallOutcome::HttpError:
        return tr("Server error");
    case sarvolt::CallOutcome::Lost:
    case sarvolt::CallOutcome::NotSent:
    case sarvolt::CallOutcome::NoAnswer:
    case sarvolt::CallOutcome::Cancelled:
    case sarvolt::CallOutcome::Succeeded:
        break;
    }
    return tr("Connection lost");
}

void ServerConnection::setConnectedState(bool connected)
{
    QMutexLocker lock(&m_stateMutex);
    if (m_connected == connected)
        return;
    m_connected = connected;
    m_disconnected = !connected;
    if (connected)
        m_notResponding = false;
    if (connected)
        emit this->connected(m_id);
    emit connectChanged(connected);
}
