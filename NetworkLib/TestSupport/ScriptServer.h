#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace NetworkTest {

// A loopback test server: a Python script run by the tests' interpreter with "--port-file <file>"
// followed by the given arguments. The script listens on 127.0.0.1 at a port the system chose and
// writes it to the file; the server is stopped with the object.
class ScriptServer
{
public:
    ScriptServer() = default;
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    // Waits until the port file is there; false when the script ended first.
    bool start(const QString& script, const QStringList& arguments);
    int port() const { return m_port; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace NetworkTest
