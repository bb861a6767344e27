#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/HeldUploadLookup.h"

#include <QByteArray>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <memory>

class TransferedFile;

namespace sarvolt {
class Service;
}

namespace ClientLib09 {

class DownloadInfo;
class LivenessWatch;
class ReplaceInfo;
class SubmitInfo;
class TransferInfo;

// Performs one transfer at a time for its manager, each on a proxy of its own so that a long
// transfer never holds the connection's proxy or lock. A transfer waits on its server as long as
// the server answers its probe (the connection's LivenessWatch), and is cut when it does not. The end of a transfer reaches the
// interface as a release event (uploads) or a finish event (downloads).
class TransferThread : public QThread
{
    Q_OBJECT

public:
    explicit TransferThread(const ConnectionInfo& connection, QObject* parent = nullptr);
    ~TransferThread() override;

    // Called by the manager while the thread is not running: the transfer to perform next, with
    // the connection's endpoint, credentials and modes as they are now.
    void setInfo(TransferInfo* info);
    TransferInfo* takeInfo();
    TransferInfo* info() const { return m_info; }
    // Cancels the transfer and cuts its call on the wire; the thread then ends on its own.
    void cancel();
    // Its manager goes while it runs: it ends in the background, then lets its file go
    // (letGoStoppedUpload) and deletes itself with its transfer. Main thread.
    void endAlone();

    void submitUpload(SubmitInfo& info);
    void replaceUpload(ReplaceInfo& info);
    void download(DownloadInfo& info);

protected:
    void run() override;

private:
    // The transfer's proxy, made fresh for it; null when it cannot be used (TLS not set up).
    sarvolt::Service* ensureService();
    void releaseService();
    // A file or folder that is gone fails its upload without a call: there is nothing to send, and
    // the interface shows why. It is tried again, as any failed upload, in case it comes back (a
    // drive attached again). True when it failed so.
    bool failsWithoutCall(TransferInfo& info, TransferedFile& file);
    // An upload whose earlier attempt may have reached the server whole: the server is asked
    // whether it has it (HeldUploadLookup). True when the answer settles the attempt: the server has
    // it (the upload ends as sent), it cannot tell (the user chooses), or no answer came (asked
    // again later); false when the server has it not, and the upload is sent again.
    bool settledByServer(SubmitInfo& info, TransferedFile& file);
    bool settledByServer(ReplaceInfo& info, TransferedFile& file);
    // After a failed attempt: one whose bytes all went out and whose answer was lost may have
    // reached the server, which is asked before the next attempt; any other is sent again.
    void noteFailedAttempt(TransferInfo& info, TransferedFile& file, int result, bool wentWhole);
    // Posts the event that ends the transfer towards the interface, marking the transfer ended
    // first. From then on the interface may delete the transferred file, so a cancel no longer
    // reaches through the transfer to it.
    void postEnd(QEvent* event);
    void deleteAlone();

    TransferInfo* m_info = nullptr;
    std::unique_ptr<sarvolt::Service> m_service;
    QMutex m_serviceMutex; // the proxy against a cancel from the main thread
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_ended{false};
    bool m_deletingAlone = false;
    ConnectionInfo m_connection;
    QByteArray m_endpoint;
    QByteArray m_userName;
    QByteArray m_password;
    bool m_compress = false;
    bool m_secure = false;
    std::shared_ptr<LivenessWatch> m_liveness;
    // Who asks the server whether it has an upload, and the jobs it was known to hold.
    LookupAsker m_asker;
    std::shared_ptr<const QSet<QString>> m_jobsBefore;
};

} // namespace ClientLib09
