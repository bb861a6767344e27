#include "ClientLib/Sources/TransferThread.h"

#include "ClientLib/Sources/ClientDimeOptions.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/LivenessWatch.h"
#include "ClientLib/Sources/OwnedUploadFile.h"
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

#include <QFileInfo>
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
    options.setSize(quint32(file.streamSize()));
    return sarvolt::streamedAttachment(
        service, source, kAttachmentType, options.toString().toLatin1().toStdString(), compress);
}

// The call got no answer, or lost the rest of it: the way to the server failed or went silent, the
// server said nothing against the call.
bool brokeOff(int result)
{
    switch (sarvolt::outcomeOf(result)) {
    case sarvolt::CallOutcome::NotFound:
    case sarvolt::CallOutcome::Unreachable:
    case sarvolt::CallOutcome::TlsFailed:
    case sarvolt::CallOutcome::NoAnswer:
    case sarvolt::CallOutcome::TimedOut:
    case sarvolt::CallOutcome::Reset:
    case sarvolt::CallOutcome::Lost:
        return true;
    case sarvolt::CallOutcome::Succeeded:
    case sarvolt::CallOutcome::PlainAnswer:
    case sarvolt::CallOutcome::Cancelled:
        break;
    }
    return false;
}

} // namespace

TransferThread::TransferThread(const ConnectionInfo& connection, QObject* parent)
    : QThread(parent), m_connection(connection)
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
    m_ended = false;
    if (!m_connection.isValid())
        return;
    m_endpoint = m_connection.endpointUrl();
    m_userName = m_connection.userNameUtf8();
    m_password = m_connection.passwordUtf8();
    m_compress = m_connection.compressUploads();
    m_secure = m_connection.isSecure();
    m_liveness = m_connection.liveness();
    m_asker = LookupAsker {m_connection.userName(), m_connection.informationPeriod(), m_connection.serverName(),
        m_connection.id()};
    m_jobsBefore = m_connection.knownJobPrefixes();
}

TransferInfo* TransferThread::takeInfo()
{
    TransferInfo* info = m_info;
    m_info = nullptr;
    return info;
}

void TransferThread::cancel()
{
    if (m_info && !m_ended)
        m_info->cancel();
    QMutexLocker lock(&m_serviceMutex);
    m_cancelRequested = true;
    if (m_service)
        sarvolt::interruptCalls(*m_service);
}

void TransferThread::endAlone()
{
    if (m_info)
        holdStoppedUpload(m_info->file());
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
    const std::unique_ptr<TransferInfo> info(takeInfo());
    if (info)
        letGoStoppedUpload(info->file());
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

void TransferThread::postEnd(QEvent* event)
{
    m_ended = true;
    if (m_info)
        m_info->markEnded();
    postResultEvent(event);
}

void TransferThread::submitUpload(SubmitInfo& info)
{
    info.setRetry(false);
    TransferedFile* file = info.file();
    if (!file)
        return;
    if (file->isCancelled()) {
        file->setStatus(TransferedFile::Error);
        postEnd(new ReleaseTransferedJobEvent(info.name()));
        return;
    }
    // Asked first: the server may have it even when the file has gone since.
    if (info.mayBeHeld() && settledByServer(info, *file)) {
        releaseService();
        return;
    }
    if (failsWithoutCall(info, *file))
        return;
    file->setStatus(m_compress ? TransferedFile::SendingCompressed : TransferedFile::Sending);
    // A job of this attempt's making is none of these.
    info.setJobsBefore(m_jobsBefore);

    int result = sarvolt::kNoContext;
    std::wstring jobId;
    UploadSource source(*file);
    if (sarvolt::Service* service = ensureService()) {
        ClientDimeOptions options;
        options.setRequestType(kSubmitRequestType);
        options.setFlowId(info.flowId());
        options.setSubmitPointId(info.submitPointId());
        const sarvolt::xsd__base64Binary content = prepareUpload(*service, source, *file, options, m_compress);
        file->markStarted();

        sarvolt::SubmitEntry entry;
        entry.flowId = sarvolt::toWide(info.flowId());
        entry.submitPointId = sarvolt::toWide(info.submitPointId());
        entry.jobName = sarvolt::toWide(file->name());
        entry.jobOrigin = sarvolt::toWide(file->path());
        entry.metadataXmlStr = sarvolt::toWide(info.metadataXml());
        result = service->SubmitFile08(entry, content, {}, file->streamSize(), jobId);
    }
    file->markFinished();
    const bool wentWhole = file->status() == TransferedFile::ReadCompletely;
    info.setDelivered(result == sarvolt::kCallOk);

    if (result == sarvolt::kCallOk) {
        file->setStatus(TransferedFile::Sent);
        // Known from now on, so that no lost answer takes it for its own.
        if (!jobId.empty())
            m_connection.addKnownJobPrefix(sarvolt::fromWide(jobId));
        postEnd(new ReleaseTransferedJobEvent(info.name()));
    } else if (file->isCancelled()) {
        file->setStatus(TransferedFile::Error);
        postEnd(new ReleaseTransferedJobEvent(info.name()));
    } else {
        noteFailedAttempt(info, *file, result, wentWhole);
    }
    releaseService();
}

void TransferThread::noteFailedAttempt(TransferInfo& info, TransferedFile& file, int result, bool wentWhole)
{
    // A server that answered said no; one whose answer never came may have all of it.
    const bool mayBeHeld = wentWhole && brokeOff(result);
    info.setMayBeHeld(mayBeHeld);
    file.setStatus(mayBeHeld ? TransferedFile::Unconfirmed : TransferedFile::Error);
    info.setRetry(true);
    file.releaseStream();
}

bool TransferThread::settledByServer(SubmitInfo& info, TransferedFile& file)
{
    file.setStatus(TransferedFile::Unconfirmed);
    QString prefix;
    sarvolt::Service* service = ensureService();
    const Held held = service
        ? findSubmittedJob(*service, m_asker, SentSubmission {info.flowId(), info.submitPointName(), file.name()},
            info.jobsBefore().get(), &prefix)
        : Held::NoAnswer;
    if (file.isCancelled()) {
        file.setStatus(TransferedFile::Error);
        postEnd(new ReleaseTransferedJobEvent(info.name()));
        return true;
    }
    switch (held) {
    case Held::Yes:
        m_connection.addKnownJobPrefix(prefix);
        info.setMayBeHeld(false);
        info.setDelivered(true);
        file.setStatus(TransferedFile::Sent);
        postEnd(new ReleaseTransferedJobEvent(info.name()));
        return true;
    case Held::No:
        info.setMayBeHeld(false);
        return false;
    case Held::NotKnown:
        info.setAwaitingChoice(true);
        file.setStatus(TransferedFile::Unconfirmed, TransferFailure::MayBeHeld);
        info.setRetry(true);
        return true;
    case Held::NoAnswer:
        break;
    }
    info.setRetry(true);
    return true;
}

bool TransferThread::failsWithoutCall(TransferInfo& info, TransferedFile& file)
{
    if (QFileInfo::exists(file.path()))
        return false;
    file.setStatus(TransferedFile::Error, TransferFailure::SourceGone);
    info.setRetry(true);
    return true;
}

bool TransferThread::settledByServer(ReplaceInfo& info, TransferedFile& file)
{
    file.setStatus(TransferedFile::Unconfirmed);
    const PushJobRecord& record = info.record();
    sarvolt::Service* service = ensureService();
    const Held held = service ? findReplacedJob(*service, m_asker, record) : Held::NoAnswer;
    if (file.isCancelled()) {
        file.setStatus(TransferedFile::Error);
        postEnd(new ReleaseTransferedJobEvent(jobKey(ulong(record.serverId), record.jobPrefix)));
        return true;
    }
    if (held == Held::No) {
        info.setMayBeHeld(false);
        return false;
    }
    if (held == Held::Yes) {
        info.setMayBeHeld(false);
        file.setStatus(TransferedFile::Sent);
        postEnd(new ReleaseTransferedJobEvent(jobKey(ulong(record.serverId), record.jobPrefix)));
        return true;
    }
    info.setRetry(true);
    return true;
}

void TransferThread::replaceUpload(ReplaceInfo& info)
{
    info.setRetry(false);
    TransferedFile* file = info.file();
    if (!file)
        return;
    const PushJobRecord& record = info.record();
    if (!file->isCancelled() && info.mayBeHeld() && settledByServer(info, *file)) {
        releaseService();
        return;
    }
    if (!file->isCancelled() && failsWithoutCall(info, *file))
        return;

    int result = sarvolt::kNoContext;
    int isReplaced = 0;
    UploadSource source(*file);
    if (sarvolt::Service* service = ensureService()) {
        ClientDimeOptions options;
        options.setRequestType(kReplaceRequestType);
        options.setFlowId(record.flowId);
        options.setCheckPointId(record.checkPointId);
        options.setJobPrefix(record.jobPrefix);
        const sarvolt::xsd__base64Binary content = prepareUpload(*service, source, *file, options, m_compress);

        sarvolt::ReplaceEntry entry;
        entry.flowId = sarvolt::toWide(record.flowId);
        entry.checkPointId = sarvolt::toWide(record.checkPointId);
        entry.jobId = sarvolt::toWide(record.jobPrefix);
        entry.fileName = sarvolt::toWide(file->name());
        sarvolt::PushJobStatus job;
        job.metadataXmlStr = sarvolt::toWide(record.metadataXml);
        for (const QString& id : record.pushConnections)
            job.connectionIds.push_back(sarvolt::toWide(id));
        job.jobName = sarvolt::toWide(record.jobName);
        result = service->ReplaceFile08(entry, content, job, file->streamSize(), isReplaced);
    }
    const bool wentWhole = file->status() == TransferedFile::ReadCompletely;

    if (result == sarvolt::kCallOk || file->isCancelled()) {
        file->setStatus(result == sarvolt::kCallOk && isReplaced != 0 ? TransferedFile::Sent : TransferedFile::Error);
        postEnd(new ReleaseTransferedJobEvent(jobKey(ulong(record.serverId), record.jobPrefix)));
    } else {
        // Only a replacement that routes its job on is asked about: one that does not makes no job
        // and is sent again as it is.
        noteFailedAttempt(info, *file, result, wentWhole && !record.pushConnections.isEmpty());
    }
    releaseService();
}

void TransferThread::download(DownloadInfo& info)
{
    QString path;
    QString writeFailure;
    bool cut = false;
    if (sarvolt::Service* service = ensureService()) {
        // Whatever of the job it wrote goes with it unless the whole job arrived.
        DownloadSink sink;
        sarvolt::receiveAttachmentsInto(*service, sink);
        sarvolt::xsd__base64Binary content;
        const int result = service->DownloadFile08(sarvolt::toWide(info.flowId()),
            sarvolt::toWide(info.checkPointId()), sarvolt::toWide(info.jobId()),
            info.isReport() ? kDownloadReport : kDownloadJob, content);
        const bool attachmentArrived = result == sarvolt::kCallOk && sink.unpacker()
            && sarvolt::cameThrough(content, sink);
        if (attachmentArrived)
            path = sink.keepMainFile();
        if (path.isEmpty() && !m_cancelRequested) {
            writeFailure = sink.writeFailure();
            cut = writeFailure.isEmpty() && brokeOff(result);
        }
        // The context points at the sink: the proxy goes before the sink does.
        releaseService();
    }
    releaseService(); // also a proxy that could not be used
    postEnd(new FinishDownloadJobEvent(info.name(), path, writeFailure, cut));
}

} // namespace ClientLib09
