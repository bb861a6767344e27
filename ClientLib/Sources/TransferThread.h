#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/UploadLife.h"

#include <QByteArray>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace sarvolt {
class Service;
}

namespace ClientLib09 {

class DownloadInfo;
class LivenessWatch;
class TransferInfo;

// Performs one transfer at a time for its manager, each on a proxy of its own so that a long
// transfer never holds the connection's proxy or lock. A transfer waits on its server as long as the
// server answers its probe (the connection's LivenessWatch), and is cut when it does not. An upload's
// attempt is put on the wire here and its outcome handed back to the upload (UploadLife), which
// decides what follows; a download posts its finish event itself. Whether a transfer awaits its
// answer, so that its manager takes it off the threads that send, is told from here: an upload's
// attempt before its last bytes go (handingOver), a download's call by awaitsAnswer.
class TransferThread : public QThread
{
    Q_OBJECT

public:
    // A thread of a manager (gated) tells it before an attempt's last bytes go out (handingOver) and
    // sends them only once the manager opened the gate; a thread on its own sends them at once.
    explicit TransferThread(const ConnectionInfo& connection, QObject* parent = nullptr, bool gated = false);
    ~TransferThread() override;

    // Called by the manager while the thread is not running: the transfer to perform next, with
    // the connection's endpoint, credentials and modes as they are now.
    void setInfo(TransferInfo* info);
    TransferInfo* takeInfo();
    TransferInfo* info() const { return m_info; }
    // Cancels the transfer and cuts its call on the wire; the thread then ends on its own. Main thread.
    void cancel();
    // A download's call has waited at least ms since it began, and its attachment has not begun to
    // reach its sink. Any thread.
    bool awaitsAnswer(int ms) const;
    // Lets the attempt that told handingOver send its last bytes. Main thread.
    void openGate();
    // Its manager goes while it runs: it ends in the background, then deletes itself with its
    // transfer, which lets the interface's file go then (TransferInfo::holdWhileStopped). Main thread.
    void endAlone();

    // An upload's attempt on the wire: the status while sending, then how the call went.
    UploadLife::Attempt submitUpload(SubmitInfo& info);
    UploadLife::Attempt replaceUpload(ReplaceInfo& info);
    void download(DownloadInfo& info);

signals:
    // An attempt's last bytes are about to go out; they wait for openGate (or a cancel).
    void handingOver();

protected:
    void run() override;

private:
    // The transfer's proxy, made fresh for it; null when it cannot be used (TLS not set up).
    sarvolt::Service* ensureService();
    void releaseService();
    // Before the last bytes of an attempt: true when they may go, false when it was cancelled.
    bool passGate();
    void deleteAlone();

    TransferInfo* m_info = nullptr;
    std::unique_ptr<sarvolt::Service> m_service;
    QMutex m_serviceMutex; // the proxy against a cancel from the main thread
    std::atomic<bool> m_cancelRequested{false};
    const bool m_gated;
    std::mutex m_gateMutex;
    std::condition_variable m_gateChanged;
    bool m_gateOpen = false;
    bool m_deletingAlone = false;
    // When the download's call began (steady clock, ms); -1 while none waits for its answer to begin.
    std::atomic<qint64> m_answerAwaitedSinceMs{-1};
    ConnectionInfo m_connection;
    QByteArray m_endpoint;
    QByteArray m_userName;
    QByteArray m_password;
    bool m_compress = false;
    bool m_secure = false;
    std::shared_ptr<LivenessWatch> m_liveness;
};

} // namespace ClientLib09
