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

} // namespace

void TransferProgressor::setStatus(int status)
{
    {
        QMutexLocker lock(&m_mutex);
        m_status = status;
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
    int status = 0;
    {
        QMutexLocker lock(&m_mutex);
        status = m_status;
    }
    QString text;
    switch (status) {
    case TransferedFile::WaitingForConnection:
        text = QCoreApplication::translate("QObject", "Waiting for connection...");
        break;
    case TransferedFile::SendingCompressed:
    case TransferedFile::Sending:
        text = QStringLiteral("%1%").arg(sentPercent(*this));
        break;
    case TransferedFile::ReadCompletely:
    case TransferedFile::Sent:
        text = QCoreApplication::translate("QObject", "Finished");
        break;
    case TransferedFile::Error:
        text = QCoreApplication::translate("QObject", "Error");
        break;
    default:
        break;
    }
    QMutexLocker lock(&m_mutex);
    m_statusText = text;
}
