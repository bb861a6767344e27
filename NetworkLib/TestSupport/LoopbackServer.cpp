/*
 * Runs a Python script as a child process, takes its port from a file in a temporary folder, then
 * trades text lines with it over standard input and output.
 */
#include "NetworkLib/TestSupport/LoopbackServer.h"

#include <QFile>
#include <QThread>

namespace NetworkTest {

LoopbackServer::~LoopbackServer()
{
    m_process.kill();
    m_process.waitForFinished();
}

bool LoopbackServer::start(const QString& script, const QStringList& arguments)
{
    const QString portFile = m_dir.filePath(QStringLiteral("port"));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TEST_PYTHON), QStringList{script, QStringLiteral("--port-file"), portFile} + arguments);
    if (!m_process.waitForStarted())
        return false;
    while (!QFile::exists(portFile)) {
        if (m_process.state() != QProcess::Running)
            return false;
        QThread::msleep(20);
    }
    QFile file(portFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_port = file.readAll().toInt();
    return m_port > 0;
}

QByteArray LoopbackServer::command(const QByteArray& line, const QByteArray& answerPrefix)
{
    m_process.write(line + '\n');
    while (m_process.state() == QProcess::Running) {
        if (m_process.canReadLine()) {
            const QByteArray answer = m_process.readLine().trimmed();
            if (answer.startsWith(answerPrefix))
                return answer;
            // A line without the prefix is consumed here and lost to later calls.
            continue;
        }
        // Qt takes in the child's output during this wait, so no event loop is needed; a silent
        // second only leads to another round.
        m_process.waitForReadyRead(1000);
    }
    return QByteArray();
}

} // namespace NetworkTest
