#include "ClientLib/Sources/TransferAttachment.h"

#include "ClientLib/Sources/TransferedFile.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include "stdsoap2.h"

#include <QDir>

#include <algorithm>
#include <climits>

namespace ClientLib09 {

namespace {

void* openUpload(struct soap*, void* handle, const char*, const char*, const char*)
{
    if (handle)
        static_cast<TransferedFile*>(handle)->open();
    return handle;
}

size_t readUpload(struct soap* context, void* handle, char* buffer, size_t length)
{
    auto* file = static_cast<TransferedFile*>(handle);
    // A cancelled upload must fail its call rather than end as a short stream the server
    // could take for the whole job.
    if (!file || !file->isValid() || file->isCancelled()) {
        context->error = SOAP_DIME_ERROR;
        return 0;
    }
    const qint64 count = file->read(buffer, int(std::min<size_t>(length, INT_MAX)));
    // A source that fails mid-stream (a file shrunk or unreadable) must not pass for a short job.
    if (!file->isValid())
        context->error = SOAP_DIME_ERROR;
    return count > 0 ? size_t(count) : 0;
}

void closeUpload(struct soap*, void* handle)
{
    if (handle)
        static_cast<TransferedFile*>(handle)->close();
}

} // namespace

void installUploadCallbacks(struct soap* context)
{
    context->fdimereadopen = openUpload;
    context->fdimeread = readUpload;
    context->fdimereadclose = closeUpload;
}

DownloadSink::DownloadSink() = default;

DownloadSink::~DownloadSink() = default;

void DownloadSink::install(struct soap* context)
{
    context->user = this;
    context->fdimewriteopen = open;
    context->fdimewrite = write;
    context->fdimewriteclose = close;
}

QString DownloadSink::mainFilePath() const
{
    if (!m_unpacker || !m_unpacker->isValid() || m_unpacker->mainFile().isEmpty())
        return QString();
    return QDir(m_unpacker->destinationPath()).absoluteFilePath(m_unpacker->mainFile());
}

void* DownloadSink::open(struct soap* context, const char*, const char*, const char*)
{
    auto* sink = static_cast<DownloadSink*>(context->user);
    QString folder;
    if (sink && !sink->m_unpacker
        && QVCore::BaseFileHandler::GetInstance()->createTempFolder(
            folder, QStringLiteral("downloaded"), QString())) {
        auto unpacker = std::make_unique<GTCoFilesUnstreamer>(folder);
        if (unpacker->isValid()) {
            sink->m_unpacker = std::move(unpacker);
            return sink->m_unpacker.get();
        }
    }
    context->error = SOAP_DIME_ERROR;
    return nullptr;
}

int DownloadSink::write(struct soap*, void* handle, const char* bytes, size_t length)
{
    auto* unpacker = static_cast<GTCoFilesUnstreamer*>(handle);
    if (!unpacker || !unpacker->isValid())
        return SOAP_DIME_ERROR;
    unpacker->write(bytes, qint64(length));
    return SOAP_OK;
}

void DownloadSink::close(struct soap*, void* handle)
{
    if (handle)
        static_cast<GTCoFilesUnstreamer*>(handle)->finish();
}

} // namespace ClientLib09
