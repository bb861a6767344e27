#include "ClientLib/Sources/TransferProgressor.h"

#include "ClientLib/Sources/TransferedFile.h"

#include <QCoreApplication>

namespace {

// Steps and total start at -1 and a retry resets the steps to -1: until a total and a first step
// exist there is nothing sent to show but 0%.
qint64 sentPercent(const GProgressor& progressor)
{
    if (progressor.total() <= 0 || progressor.current() <= 0)
        return 0;
    return qint64(progressor.current()) * 100 / progressor.total();
}

QString transferProgressText(int status, TransferFailure failure, qint64 percent)
{
    switch (status) {
    case TransferedFile::WaitingForConnection:
        return QCoreApplication::translate("QObject", "Waiting for connection...");
    case TransferedFile::SendingCompressed:
    case TransferedFile::Sending:
        return QStringLiteral("%1%").arg(percent);
    case TransferedFile::ReadCompletely:
    case TransferedFile::Sent:
        return QCoreApplication::translate("QObject", "Finished");
    case TransferedFile::Unconfirmed:
        if (failure == TransferFailure::MayBeHeld)
            return QCoreApplication::translate("QObject", "Not confirmed: the server may have it");
        return QCoreApplication::translate("QObject", "Not confirmed: asking the server...");
    case TransferedFile::Error:
        if (failure == TransferFailure::SourceGone)
            return QCoreApplication::translate("QObject", "Error: the file or folder no longer exists");
        if (failure == TransferFailure::ConnectionGone)
            return QCoreApplication::translate("QObject", "Error: its server connection was removed");
        return QCoreApplication::translate("QObject", "Error");
    default:
        return QString();
    }
}

} // namespace

void TransferProgressor::setStatus(int status, TransferFailure failure)
{
    {
        QMutexLocker lock(&m_mutex);
        m_status = status;
        m_failure = status == TransferedFile::Error || status == TransferedFile::Unconfirmed ? failure
                                                                                              : TransferFailure::Unknown;
    }
    updateStatusText();
}

QString TransferProgressor::statusText() const
{
    QMutexLocker lock(&m_mutex);
    return m_statusText;
}

void TransferProgressor::progressChanged()
{
    // Called for every block an upload reads, and most leave the percentage shown as it is. A status
    // change updates the text itself, and any status but sending shows no percentage (-1).
    if (sentPercent(*this) == m_shownPercent.load(std::memory_order_relaxed))
        return;
    updateStatusText();
}

void TransferProgressor::totalChanged()
{
    updateStatusText();
}

void TransferProgressor::statusChanged()
{
    updateStatusText();
}

void TransferProgressor::updateStatusText()
{
    QMutexLocker lock(&m_mutex);
    const bool sending = m_status == TransferedFile::SendingCompressed || m_status == TransferedFile::Sending;
    const qint64 percent = sending ? sentPercent(*this) : -1;
    // The text is made again only when what it shows changes.
    if (m_status == m_shownStatus && m_failure == m_shownFailure
        && percent == m_shownPercent.load(std::memory_order_relaxed))
        return;
    m_shownStatus = m_status;
    m_shownFailure = m_failure;
    m_shownPercent.store(percent, std::memory_order_relaxed);
    m_statusText = transferProgressText(m_status, m_failure, percent);
}
