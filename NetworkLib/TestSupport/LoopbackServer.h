#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A test server script (ftp_server.py, sftp_server.py, socks5_relay.py) run by the tests' Python on
// 127.0.0.1 with "--port-file" and the given arguments; killed with the object.
namespace NetworkTest {

class LoopbackServer
{
public:
    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    // Starts the script and waits for its port; false when it ends first.
    bool start(const QString& script, const QStringList& arguments);
    int port() const { return m_port; }
    // Writes one line to the server's standard input and answers the first line it prints that
    // begins with the prefix (empty when the server ends first).
    QByteArray command(const QByteArray& line, const QByteArray& answerPrefix);

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace NetworkTest
