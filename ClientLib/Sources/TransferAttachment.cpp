#include "ClientLib/Sources/TransferAttachment.h"

#include "ClientLib/Sources/TransferedFile.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include <QDir>

#include <algorithm>
#include <climits>

namespace ClientLib09 {

void UploadSource::open()
{
    m_file.open();
}

bool UploadSource::read(char* buffer, std::size_t length, std::size_t& count)
{
    count = 0;
    // A cancelled upload must fail its call rather than end as a short stream the server
    // could take for the whole job.
    if (!m_file.isValid() || m_file.isCancelled())
        return false;
    const qint64 read = m_file.read(buffer, int(std::min<std::size_t>(length, INT_MAX)));
    count = read > 0 ? std::size_t(read) : 0;
    // A source that fails mid-stream (a file shrunk or unreadable) must not pass for a short job.
    return m_file.isValid();
}

void UploadSource::close()
{
    m_file.close();
}

DownloadSink::DownloadSink() = default;

DownloadSink::~DownloadSink() = default;

QString DownloadSink::mainFilePath() const
{
    if (!m_unpacker || !m_unpacker->isValid() || m_unpacker->mainFile().isEmpty())
        return QString();
    return QDir(m_unpacker->destinationPath()).absoluteFilePath(m_unpacker->mainFile());
}

bool DownloadSink::open()
{
    QString folder;
    if (m_unpacker
        || !QVCore::BaseFileHandler::GetInstance()->createTempFolder(folder, QStringLiteral("downloaded"), QString()))
        return false;
    auto unpacker = std::make_unique<GTCoFilesUnstreamer>(folder);
    if (!unpacker->isValid())
        return false;
    m_unpacker = std::move(unpacker);
    return true;
}

bool DownloadSink::write(const char* bytes, std::size_t length)
{
    if (!m_unpacker || !m_unpacker->isValid())
        return false;
    m_unpacker->write(bytes, qint64(length));
    return true;
}

void DownloadSink::close()
{
    if (m_unpacker)
        m_unpacker->finish();
}

} // namespace ClientLib09
