#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class GNFtpConnectionQt;
class GnvFtpBrowseToolListener;

// The worker of the remote browse tool: a thread of its own whose event loop runs the tool's
// commands through its listener against one connection. Keeps the network library started (port 0,
// no broadcast listener) for its whole life. Owns the listener and the connection; both are made
// by the worker thread and freed only once that thread has ended.
class GnvFtpBrowseToolThread : public QThread
{
    Q_OBJECT

public:
    // kind: 0 FTP, 1 SFTP.
    explicit GnvFtpBrowseToolThread(int kind);
    // Only for a worker that never started or has finished: the thread is never ended by force.
    ~GnvFtpBrowseToolThread() override;

    // Set once the listener exists and the worker's event loop is about to run; the connection
    // exists from then on unless it could not be made, in which case lastError() says why.
    bool isReady() const { return m_ready.load(std::memory_order_acquire); }
    // Valid once ready.
    GnvFtpBrowseToolListener* listener() const { return m_listener.get(); }
    // Null when the connection could not be made. Valid once ready; used by the worker thread only.
    GNFtpConnectionQt* connection() const { return m_connection.get(); }
    // Interrupts the connection's running call; any thread, once ready.
    void abortConnection();

    // Worker thread only (and the constructing thread before the start).
    QString lastError() const { return m_lastError; }
    void setLastError(const QString& text) { m_lastError = text; }

    // Frees this worker, its listener and its connection once the thread has finished (at once when
    // it already has): for a worker that did not end in time after its loop was told to quit.
    void deleteWhenFinished();

protected:
    void run() override;

private:
    std::atomic<bool> m_ready{false};
    std::unique_ptr<GnvFtpBrowseToolListener> m_listener;
    std::unique_ptr<GNFtpConnectionQt> m_connection;
    QString m_lastError;
    int m_kind;
};
