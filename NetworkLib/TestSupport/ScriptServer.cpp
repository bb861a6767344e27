/*
 * Runs a Python script as a child process that reports its port through a file in a temporary
 * folder, and kills it on destruction.
 */
#include "NetworkLib/TestSupport/ScriptServer.h"

#include <QFile>
#include <QThread>

namespace NetworkTest {

ScriptServer::~ScriptServer()
{
    m_process.kill();
    m_process.waitForFinished();
}

bool ScriptServer::start(const QString& script, const QStringList& arguments)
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
    // toInt gives 0 for empty or non-numeric text, so a file holding such text makes start return
    // false.
    m_port = file.readAll().toInt();
    return m_port > 0;
}

} // namespace NetworkTest
