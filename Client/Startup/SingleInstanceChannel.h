#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace Client09 {

// Keeps one client per user and hands a later start's messages to it, over a local socket (a named
// pipe on Windows) named from the application id and the user id, in $XDG_RUNTIME_DIR or else the
// private temporary folder. A lock file beside it decides which process listens: the first
// isRunning() or sendMessage() of a process takes it when it is free (also when the process that
// held it died, or a socket file was left behind), so of two starts at once one listens and the
// other talks to it. Only processes of the same user may connect. Main thread.
class SingleInstanceChannel : public QObject
{
    Q_OBJECT

public:
    // How long a connection may take to deliver its whole frame.
    static constexpr int kReadBoundMs = 5000;

    explicit SingleInstanceChannel(const QString& applicationId, QObject* parent = nullptr);
    ~SingleInstanceChannel() override;

    // Another process of this user listens: this one only sends.
    bool isRunning();
    // Sends the text to the listening process and waits, blocking, until it acknowledged the text
    // (true) or the time is up, the connection failed or the listener cut it (false). False at once
    // when this process is the one that listens.
    bool sendMessage(const QString& text, int timeoutMs);

    // The server's name (the socket's path) and the lock file's path.
    QString serverName() const { return m_serverName; }
    QString lockFilePath() const;

signals:
    // A message that arrived and was acknowledged.
    void messageReceived(const QString& message);

private slots:
    void acceptConnections();

private:
    enum class Role { Undecided, Listener, Sender, Alone };

    void decideRole();
    void listen();

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    Role m_role = Role::Undecided;
};

} // namespace Client09
