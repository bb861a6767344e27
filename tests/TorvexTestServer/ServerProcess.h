#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace TorvexTestServer {

// The test server as a program of its own (TorvexTestServerCli), which a test starts, stops and
// continues as the system stops a process (the port still takes connections; nothing is read or
// answered until it continues), and which ends with this object. Only the process it started is
// ever touched.
class ServerProcess
{
public:
    // The program: the path of TorvexTestServerCli.
    explicit ServerProcess(const QString& program);
    // Continues the process if it is stopped, then ends it.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the program with the fixture, a JSON document as FixtureJson.h reads it; false, with a
    // reason, when it did not tell its port in time.
    bool start(const QByteArray& fixtureJson, QString* error = nullptr);
    quint16 port() const { return m_port; }

    // Stops and continues the whole process; false where the system cannot, or when it failed.
    bool pause();
    bool resume();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_paused = false;
};

// The platform's stop and continue of a process by its id (ServerProcessPause_*.cpp).
bool setProcessStopped(qint64 processId, bool stopped);

} // namespace TorvexTestServer
