#include "ClientLib/Sources/TransferThread.h"

#include "ClientLib/Sources/CallInterruption.h"
#include "ClientLib/Sources/ClientDimeOptions.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ServiceFactory.h"
#include "ClientLib/Sources/TransferAttachment.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/WideText.h"

#include <QMutexLocker>

namespace ClientLib09 {

namespace {

constexpr int kSubmitRequestType = 2;
constexpr int kReplaceRequestType = 14;
constexpr int kDownloadJob = 0;
constexpr int kDownloadReport = 1;
// Fast compression: incompressible content would otherwise make the upload CPU-bound.
constexpr unsigned short kCompressionLevel = 1;
constexpr char kAttachmentType[] = "streamer";

// The call result when no usable proxy exists, as the binding reports a missing context.
constexpr int kNoProxy = 20;

// Read callbacks, output mode and stream of an upload; returns the attachment, which streams the
// file with the options document in its DIME options.
sarvolt::xsd__base64Binary prepareUpload(
    sarvolt::Service& service, TransferedFile& file, ClientDimeOptions& options, bool compress)
{
    struct soap* context = service.context();
    installUploadCallbacks(context);
    if (compress) {
        soap_set_omode(context, SOAP_ENC_ZLIB);
        context->z_level = kCompressionLevel;
    } else {
        soap_clr_omode(context, SOAP_ENC_ZLIB);
    }
    // Chunked output streams an attachment of unknown length, pulled through the read callback.
    context->omode = (context->omode & ~SOAP_IO) | SOAP_IO_CHUNK;
    file.prepareStream();

    const qint64 streamSize = file.streamSize();
    options.setFileName(file.name());
    options.setSize(quint32(streamSize));

    sarvolt::xsd__base64Binary content;
    content.__ptr = reinterpret_cast<unsigned char*>(&file);
    content.__size = 0;
    content.id = nullptr;
    content.type = const_cast<char*>(kAttachmentType);
    content.options = soap_dime_option(context, 0, options.toString().toLatin1().constData());
    return content;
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
        interruptCalls(m_service->context());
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
        m_service = createService(m_secure, sarvolt::ContextUse::Transfer, &tlsReady);
        if (!m_service->context() || (m_secure && !tlsReady))
            return nullptr;
        m_service->setEndpoint(m_endpoint.constData());
        m_service->setCredentials(m_userName.toStdString(), m_password.toStdString());
    }
    // A cancel that came before the proxy existed still cuts its call.
    if (m_cancelRequested)
        interruptCalls(m_service->context());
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
    file->setStatus(m_compress ? TransferedFile::SendingCompressed : TransferedFile::Sending);

    int result = kNoProxy;
    if (sarvolt::Service* service = ensureService()) {
        ClientDimeOptions options;
        options.setRequestType(kSubmitRequestType);
        options.setFlowId(info.flowId());
        options.setSubmitPointId(info.submitPointId());
        const sarvolt::xsd__base64Binary content = prepareUpload(*service, *file, options, m_compress);
        file->markStarted();

        sarvolt::SubmitEntry entry;
        entry.flowId = sarvolt::toWide(info.flowId());
        entry.submitPointId = sarvolt::toWide(info.submitPointId());
        entry.jobName = sarvolt::toWide(file->name());
        entry.jobOrigin = sarvolt::toWide(file->path());
        entry.metadataXmlStr = sarvolt::toWide(info.metadataXml());
        std::wstring jobId;
        result = service->SubmitFile08(entry, content, {}, file->streamSize(), jobId);
    }
    file->markFinished();
    file->setStatus(result == SOAP_OK ? TransferedFile::Sent : TransferedFile::Error);

    if (result == SOAP_OK || file->isCancelled()) {
        postEnd(new ReleaseTransferedJobEvent(info.name()));
    } else {
        info.setRetry(true);
        file->releaseStream();
    }
    releaseService();
}

void TransferThread::replaceUpload(ReplaceInfo& info)
{
    info.setRetry(false);
    TransferedFile* file = info.file();
    if (!file)
        return;
    const PushJobRecord& record = info.record();

    int result = kNoProxy;
    int isReplaced = 0;
    if (sarvolt::Service* service = ensureService()) {
        ClientDimeOptions options;
        options.setRequestType(kReplaceRequestType);
        options.setFlowId(record.flowId);
        options.setCheckPointId(record.checkPointId);
        options.setJobPrefix(record.jobPrefix);
        const sarvolt::xsd__base64Binary content = prepareUpload(*service, *file, options, m_compress);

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
    file->setStatus(result == SOAP_OK && isReplaced != 0 ? TransferedFile::Sent : TransferedFile::Error);

    if (result == SOAP_OK || file->isCancelled()) {
        postEnd(new ReleaseTransferedJobEvent(
            QStringLiteral("%1_%2").arg(record.serverId).arg(record.jobPrefix)));
    } else {
        info.setRetry(true);
        file->releaseStream();
    }
    releaseService();
}

void TransferThread::download(DownloadInfo& info)
{
    QString path;
    if (sarvolt::Service* service = ensureService()) {
        DownloadSink sink;
        sink.install(service->context());
        sarvolt::xsd__base64Binary content;
        const int result = service->DownloadFile08(sarvolt::toWide(info.flowId()),
            sarvolt::toWide(info.checkPointId()), sarvolt::toWide(info.jobId()),
            info.isReport() ? kDownloadReport : kDownloadJob, content);
        const bool attachmentArrived = result == SOAP_OK && sink.unpacker()
            && content.__ptr == reinterpret_cast<unsigned char*>(sink.unpacker());
        if (attachmentArrived)
            path = sink.mainFilePath();
        // The context points at the sink: the proxy goes before the sink does.
        releaseService();
    }
    releaseService(); // also a proxy that could not be used
    postEnd(new FinishDownloadJobEvent(info.name(), path));
}

} // namespace ClientLib09
