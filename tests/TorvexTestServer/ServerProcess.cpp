#include "tests/TorvexTestServer/ServerProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace TorvexTestServer {

namespace {

constexpr int kStartWaitMs = 30000;
constexpr int kEndWaitMs = 10000;

} // namespace

ServerProcess::ServerProcess(const QString& program)
{
    m_process.setProgram(program);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ServerProcess::~ServerProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    resume();
    m_process.kill();
    m_process.waitForFinished(kEndWaitMs);
}

bool ServerProcess::start(const QByteArray& fixtureJson, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!m_folder.isValid())
        return fail(QStringLiteral("No temporary folder for the server"));
    const QString fixturePath = m_folder.filePath(QStringLiteral("fixture.json"));
    const QString portPath = m_folder.filePath(QStringLiteral("port.txt"));
    QFile fixture(fixturePath);
    if (!fixture.open(QIODevice::WriteOnly) || fixture.write(fixtureJson) != fixtureJson.size())
        return fail(QStringLiteral("Cannot write %1").arg(fixturePath));
    fixture.close();
    m_process.setArguments({QStringLiteral("--fixture"), fixturePath, QStringLiteral("--port-file"), portPath});
    m_process.start();
    if (!m_process.waitForStarted(kStartWaitMs))
        return fail(QStringLiteral("%1 did not start: %2").arg(m_process.program(), m_process.errorString()));
    const QDeadlineTimer deadline(kStartWaitMs);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QFile portFile(portPath);
        if (portFile.open(QIODevice::ReadOnly)) {
            const QByteArray text = portFile.readAll();
            bool ok = false;
            const uint port = text.trimmed().toUInt(&ok);
            if (text.endsWith('\n') && ok && port > 0 && port <= 65535) {
                m_port = quint16(port);
                return true;
            }
        }
        QThread::msleep(20);
    }
    return fail(QStringLiteral("%1 told no port").arg(m_process.program()));
}

bool ServerProcess::pause()
{
    if (m_process.state() != QProcess::Running || !setProcessStopped(m_process.processId(), true))
        return false;
    m_paused = true;
    return true;
}

bool ServerProcess::resume()
{
    if (!m_paused)
        return true;
    if (!setProcessStopped(m_process.processId(), false))
        return false;
    m_paused = false;
    return true;
}

} // namespace TorvexTestServer
