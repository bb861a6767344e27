#include "ClientLib/Sources/TransferThread.h"

#include "ClientLib/Sources/ClientDimeOptions.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/LivenessWatch.h"
#include "ClientLib/Sources/ServiceFactory.h"
#include "ClientLib/Sources/TransferAttachment.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ServiceBinding/Attachments.h"
#include "ServiceBinding/CallInterruption.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

namespace ClientLib09 {

namespace {

constexpr int kSubmitRequestType = 2;
constexpr int kReplaceRequestType = 14;
constexpr int kDownloadJob = 0;
constexpr int kDownloadReport = 1;
constexpr char kAttachmentType[] = "streamer";

// Prepares the file's stream; returns the attachment, which streams it with the options document in
// its DIME options.
sarvolt::xsd__base64Binary prepareUpload(sarvolt::Service& service, UploadSource& source, TransferedFile& file,
    ClientDimeOptions& options, bool compress)
{
    file.prepareStream();
    options.setFileName(file.name());
    options.setSize(quint64(file.streamSize()));
    return sarvolt::streamedAttachment(
        service, source, kAttachmentType, options.toString().toLatin1().toStdString(), compress);
}

} // namespace

TransferThread::TransferThread(const ConnectionInfo& connection, QObject* parent, bool gated)
    : QThread(parent), m_gated(gated), m_connection(connection)
{
}

TransferThread::~TransferThread()
{
    releaseService();
}

void TransferThread::setInfo(TransferInfo* info)
{
    m_info = info;
    m_cancelRequested = false;
    {
        std::lock_guard<std::mutex> gate(m_gateMutex);
        m_gateOpen = false;
    }
    if (!m_connection.isValid())
        return;
    m_endpoint = m_connection.endpointUrl();
    m_userName = m_connection.userNameUtf8();
    m_password = m_connection.passwordUtf8();
    m_compress = m_connection.compressUploads();
    m_secure = m_connection.isSecure();
    m_liveness = m_connection.liveness();
}

TransferInfo* TransferThread::takeInfo()
{
    TransferInfo* info = m_info;
    m_info = nullptr;
    return info;
}

void TransferThread::cancel()
{
    if (m_info)
        m_info->cancel();
    {
        QMutexLocker lock(&m_serviceMutex);
        m_cancelRequested = true;
        if (m_service)
            sarvolt::interruptCalls(*m_service);
    }
    // An attempt waiting to send its last bytes sends none.
    std::lock_guard<std::mutex> gate(m_gateMutex);
    m_gateChanged.notify_all();
}

void TransferThread::openGate()
{
    std::lock_guard<std::mutex> gate(m_gateMutex);
    m_gateOpen = true;
    m_gateChanged.notify_all();
}

bool TransferThread::awaitsAnswer(int ms) const
{
    const qint64 since = m_answerAwaitedSinceMs;
    return since >= 0 && QDeadlineTimer::current().deadline() - since >= ms;
}

bool TransferThread::passGate()
{
    if (!m_gated)
        return !m_cancelRequested;
    {
        std::lock_guard<std::mutex> gate(m_gateMutex);
        m_gateOpen = false;
    }
    emit handingOver();
    std::unique_lock<std::mutex> gate(m_gateMutex);
    m_gateChanged.wait(gate, [this] { return m_gateOpen || m_cancelRequested; });
    return !m_cancelRequested;
}

void TransferThread::endAlone()
{
    if (m_info)
        m_info->holdWhileStopped();
    setParent(nullptr);
    connect(this, &QThread::finished, this, &TransferThread::deleteAlone);
    // It may have ended already, and then tells no more.
    if (isFinished())
        deleteAlone();
}

void TransferThread::deleteAlone()
{
    if (m_deletingAlone)
        return;
    m_deletingAlone = true;
    delete takeInfo();
    deleteLater();
}

void TransferThread::run()
{
    if (m_info)
        m_info->perform(*this);
}

sarvolt::Service* TransferThread::ensureService()
{
    QMutexLocker lock(&m_serviceMutex);
    if (!m_service) {
        bool tlsReady = false;
        // The transfer waits on its server as long as the server answers its probe.
        m_service = createService(m_secure, sarvolt::ContextUse::Transfer, m_liveness, &tlsReady);
        if (!m_service->hasContext() || (m_secure && !tlsReady))
            return nullptr;
        m_service->setEndpoint(m_endpoint.constData());
        m_service->setCredentials(m_userName.toStdString(), m_password.toStdString());
    }
    // A cancel that came before the proxy existed still cuts its call.
    if (m_cancelRequested)
        sarvolt::interruptCalls(*m_service);
    return m_service.get();
}

void TransferThread::releaseService()
{
    QMutexLocker lock(&m_serviceMutex);
    m_service.reset();
}

UploadLife::Attempt TransferThread::submitUpload(SubmitInfo& info)
{
    UploadLife::Attempt attempt;
    attempt.result = sarvolt::kNoContext;
    TransferedFile& file = *info.file();
    file.setStatus(m_compress ? TransferedFile::SendingCompressed : TransferedFile::Sending);
    std::wstring jobId;
    UploadSource source(file, [this] { return passGate(); });
    if (sarvolt::Service* service = ensureService()) {
        ClientDimeOptions options;
        options.setRequestType(kSubmitRequestType);
        options.setFlowId(info.flowId());
        options.setSubmitPointId(info.submitPointId());
        const sarvolt::xsd__base64Binary content = prepareUpload(*service, source, file, options, m_compress);
        file.markStarted();

        sarvolt::SubmitEntry entry;
        entry.flowId = sarvolt::toWide(info.flowId());
        entry.submitPointId = sarvolt::toWide(info.submitPointId());
        entry.jobName = sarvolt::toWide(file.name());
        entry.jobOrigin = sarvolt::toWide(file.path());
        entry.metadataXmlStr = sarvolt::toWide(info.metadataXml());
        attempt.result = service->SubmitFile08(entry, content, {}, file.streamSize(), jobId);
    }
    file.markFinished();
    attempt.wentWhole = file.status() == TransferedFile::ReadCompletely;
    attempt.jobId = sarvolt::fromWide(jobId);
    releaseService();
    return attempt;
}

UploadLife::Attempt TransferThread::replaceUpload(ReplaceInfo& info)
{
    UploadLife::Attempt attempt;
    attempt.result = sarvolt::kNoContext;
    TransferedFile& file = *info.file();
    const PushJobRecord& record = info.record();
    UploadSource source(file, [this] { return passGate(); });
    if (sarvolt::Service* service = ensureService()) {
        ClientDimeOptions options;
        options.setRequestType(kReplaceRequestType);
        options.setFlowId(record.flowId);
        options.setCheckPointId(record.checkPointId);
        options.setJobPrefix(record.jobPrefix);
        const sarvolt::xsd__base64Binary content = prepareUpload(*service, source, file, options, m_compress);

        sarvolt::ReplaceEntry entry;
        entry.flowId = sarvolt::toWide(record.flowId);
        entry.checkPointId = sarvolt::toWide(record.checkPointId);
        entry.jobId = sarvolt::toWide(record.jobPrefix);
        entry.fileName = sarvolt::toWide(file.name());
        sarvolt::PushJobStatus job;
        job.metadataXmlStr = sarvolt::toWide(record.metadataXml);
        for (const QString& id : record.pushConnections)
            job.connectionIds.push_back(sarvolt::toWide(id));
        job.jobName = sarvolt::toWide(record.jobName);
        attempt.result = service->ReplaceFile08(entry, content, job, file.streamSize(), attempt.isReplaced);
    }
    attempt.wentWhole = file.status() == TransferedFile::ReadCompletely;
    releaseService();
    return attempt;
}

void TransferThread::download(DownloadInfo& info)
{
    QString path;
    QString writeFailure;
    bool cut = false;
    if (sarvolt::Service* service = ensureService()) {
        // Whatever of the job it wrote goes with it unless the whole job arrived.
        DownloadSink sink([this] { m_answerAwaitedSinceMs = -1; });
        sarvolt::receiveAttachmentsInto(*service, sink);
        sarvolt::xsd__base64Binary content;
        // From here until its answer begins, the call awaits it (awaitsAnswer).
        m_answerAwaitedSinceMs = QDeadlineTimer::current().deadline();
        const int result = service->DownloadFile08(sarvolt::toWide(info.flowId()),
            sarvolt::toWide(info.checkPointId()), sarvolt::toWide(info.jobId()),
            info.isReport() ? kDownloadReport : kDownloadJob, content);
        m_answerAwaitedSinceMs = -1;
        const bool attachmentArrived = result == sarvolt::kCallOk && sink.unpacker()
            && sarvolt::cameThrough(content, sink);
        if (attachmentArrived)
            path = sink.keepMainFile();
        if (path.isEmpty() && !m_cancelRequested) {
            writeFailure = sink.writeFailure();
            // Only the server's answer says the job is not there to be had; a gateway's page, the
            // network or silence cut the download off.
            cut = writeFailure.isEmpty() && sarvolt::speakerOf(result) != sarvolt::Speaker::Server;
        }
        // The context points at the sink: the proxy goes before the sink does.
        releaseService();
    }
    releaseService(); // also a proxy that could not be used
    info.markEnded();
    postResultEvent(new FinishDownloadJobEvent(info.name(), path, writeFailure, cut));
}

} // namespace ClientLib09
