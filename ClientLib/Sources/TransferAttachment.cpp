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
    if (read > 0 && m_file.bytesRead() == m_file.streamSize() && m_beforeLastBytes && !m_beforeLastBytes()) {
        count = 0;
        return false;
    }
    // A source that fails mid-stream (a file shrunk or unreadable) must not pass for a short job.
    return m_file.isValid();
}

void UploadSource::close()
{
    m_file.close();
}

DownloadSink::DownloadSink(std::function<void()> answerBegins) : m_answerBegins(std::move(answerBegins)) {}

DownloadSink::~DownloadSink()
{
    m_unpacker.reset();
    if (m_kept || m_folder.isEmpty())
        return;
    QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    files->removeFolder(m_folder, files->tempRoot());
}

QString DownloadSink::keepMainFile()
{
    if (!m_unpacker || !m_unpacker->isValid() || !m_unpacker->isComplete() || m_unpacker->mainFile().isEmpty())
        return QString();
    m_kept = true;
    return QDir(m_unpacker->destinationPath()).absoluteFilePath(m_unpacker->mainFile());
}

bool DownloadSink::open()
{
    if (m_answerBegins)
        m_answerBegins();
    QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    if (m_unpacker)
        return false;
    if (!files->createTempFolder(m_folder, QStringLiteral("downloaded"), QString())) {
        const QVCore::WriteFailure why = files->whyTempFolderRefuses(1);
        m_openFailure = why.failed() ? why.text() : QVCore::WriteFailure(QVCore::WriteFailure::Other).text();
        return false;
    }
    auto unpacker = std::make_unique<GTCoFilesUnstreamer>(m_folder);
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

QString DownloadSink::writeFailure() const
{
    if (!m_unpacker)
        return m_openFailure;
    const GTCoFilesUnstreamer::WriteFault& fault = m_unpacker->writeFault();
    if (fault.path.isEmpty())
        return QString();
    return QVCore::BaseFileHandler::GetInstance()->whyNotWritten(fault.path, fault.bytesWanted, fault.systemText).text();
}

} // namespace ClientLib09
