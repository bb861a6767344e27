#include "ClientLib/Sources/TransferProgressor.h"

#include "ClientLib/Sources/TransferedFile.h"

#include <QCoreApplication>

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
    case TransferedFile::Sending: {
        const qint64 percent = total() != 0 ? qint64(current()) * 100 / total() : 0;
        text = QStringLiteral("%1%").arg(percent);
        break;
    }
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
