#include "ClientLib/Sources/TransferedFile.h"

#include "ClientLib/Sources/TransferProgressor.h"
#include "Foundation/FileHandler/FileHandler.h"
#include "Foundation/Localization/GProgressor.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include <QFileInfo>

TransferedFile::TransferedFile(const QString& path, GProgressor* progressor)
    : m_path(path), m_progressor(progressor)
{
    if (m_progressor)
        m_progressor->reset();
    const QFileInfo info(path);
    m_isFile = info.isFile();
    m_name = GTCoFilesStreamer::displayName(path);
    if (m_name.isEmpty())
        m_name = QStringLiteral("JOB");
    m_size = m_isFile ? info.size() : 0;
}

TransferedFile::~TransferedFile()
{
    m_metadata.clear();
    m_packer.reset();
    removeMarkedPaths();
}

void TransferedFile::removeMarkedPaths()
{
    // Only a sent upload lets its files go: after a failure, a cancel or a dropped connection they
    // are what is left of the job (and a pending submission still needs them).
    if (status() != Sent)
        return;
    Korvane::FileHandler& files = Korvane::FileHandler::instance();
    if (m_removeAfterTransfer)
        files.remove(m_path, true);
    for (const QString& path : std::as_const(m_alsoRemoveAfterTransfer))
        files.remove(path, true);
}

void TransferedFile::setName(const QString& name)
{
    m_name = name;
}

void TransferedFile::setRemoveAfterTransfer(bool remove)
{
    m_removeAfterTransfer = remove;
}

void TransferedFile::setAlsoRemoveAfterTransfer(const QStringList& paths)
{
    m_alsoRemoveAfterTransfer = paths;
}

void TransferedFile::setMetadata(const QList<ClientLib09::MetadataFillRecord>& metadata)
{
    m_metadata = metadata;
}

bool TransferedFile::isFinished() const
{
    const int current = status();
    return current == Sent || current == Error;
}

void TransferedFile::cancel()
{
    m_cancelled = true;
}

void TransferedFile::setStatus(int status, TransferFailure failure)
{
    const bool changed = m_failure.exchange(failure) != failure;
    const bool statusChanged = m_status.exchange(status) != status;
    // The jobs pane shows the progressor's text, so it follows every status, also "waiting".
    if (auto* transferProgressor = dynamic_cast<TransferProgressor*>(m_progressor))
        transferProgressor->setStatus(status, failure);
    if (changed || statusChanged)
        emit StatusChanged();
}

void TransferedFile::prepareStream()
{
    if (m_packer)
        return;
    m_packer = std::make_unique<GTCoFilesStreamer>(m_path);
    m_streamSize = m_packer->totalSize();
    m_contentSize = m_packer->filesSize();
    m_contentFileCount = m_packer->fileCount();
}

bool TransferedFile::isValid() const
{
    return m_packer && m_packer->isValid();
}

qint64 TransferedFile::streamSize() const
{
    // Taken when the stream was prepared: the interface asks while a transfer thread reads the packer.
    return m_streamSize;
}

void TransferedFile::open()
{
    if (!m_packer)
        return;
    m_bytesRead = 0;
    m_failure = TransferFailure::Unknown;
    m_status = Sending;
    emit StatusChanged();
    if (m_progressor) {
        m_progressor->advanceTo(0);
        m_progressor->setTotal(progressSteps(m_streamSize));
    }
}

qint64 TransferedFile::read(char* data, int maxLength)
{
    if (!m_packer || m_cancelled)
        return 0;
    const qint64 count = m_packer->read(data, maxLength);
    m_bytesRead += count;
    if (m_progressor)
        m_progressor->advanceTo(progressSteps(m_bytesRead));
    return count;
}

void TransferedFile::close()
{
    if (!m_packer)
        return;
    if (m_bytesRead == m_streamSize && m_packer->isValid()) {
        m_packer->close();
        m_status = ReadCompletely;
        if (m_progressor)
            m_progressor->complete();
    } else {
        m_status = Error;
        if (m_progressor)
            m_progressor->advanceTo(0);
    }
    emit StatusChanged();
}

std::int32_t TransferedFile::progressSteps(qint64 bytes) const
{
    return m_status == Sending && m_packer ? std::int32_t(bytes / 1024) : 0;
}

void TransferedFile::markStarted()
{
    m_startTime = QDateTime::currentDateTime();
}

void TransferedFile::markFinished()
{
    m_finishTime = QDateTime::currentDateTime();
}

void TransferedFile::releaseStream()
{
    m_packer.reset();
    m_streamSize = 0;
}
