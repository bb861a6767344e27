#pragma once

#include "ClientLib/Sources/MetadataFillRecord.h"
#include "ClientLib/Sources/TransferProgressor.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>

class GProgressor;
class GTCoFilesStreamer;

// A file or folder being uploaded: hands its files stream to the attachment, counts the bytes, keeps
// the upload's status and moves the progress reporter given at construction (steps in KiB; a
// TransferProgressor also follows the status). Made and deleted by the interface, driven by a
// transfer thread; the interface reads the status, byte counts and sizes while the transfer thread
// writes them.
//
// Paths marked for removal (its own path, further paths such as the originals of a job folder) are
// removed when the object is destroyed, and only when its upload ended with the status Sent: an
// upload that failed, was cancelled or was dropped with its connection leaves them in place. Links
// are removed themselves, never followed.
class TransferedFile : public QObject
{
    Q_OBJECT

public:
    enum Status {
        NotStarted = 0,
        WaitingForConnection = 1,
        SendingCompressed = 2,
        Sending = 3,
        ReadCompletely = 4,
        Sent = 5,
        // Every byte went out and the answer was lost (the call was cut, the client restarted): the
        // server is asked whether it has the upload before it is sent again, and when it cannot
        // tell, the user chooses (failure MayBeHeld). Not finished.
        Unconfirmed = 6,
        Error = 7
    };

    // The progressor is not owned and may be null.
    TransferedFile(const QString& path, GProgressor* progressor);
    ~TransferedFile() override;

    void setName(const QString& name);
    // The path goes once its upload was sent (with this object).
    void setRemoveAfterTransfer(bool remove);
    bool removesAfterTransfer() const { return m_removeAfterTransfer; }
    // Further paths that go by the same rule: the originals copied into a job folder.
    void setAlsoRemoveAfterTransfer(const QStringList& paths);
    const QStringList& alsoRemovesAfterTransfer() const { return m_alsoRemoveAfterTransfer; }
    void setMetadata(const QList<ClientLib09::MetadataFillRecord>& metadata);
    bool isFinished() const;
    void cancel();

    QString name() const { return m_name; }
    QString path() const { return m_path; }
    bool isFile() const { return m_isFile; }
    qint64 size() const { return m_size; }
    int status() const { return m_status.load(); }
    qint64 bytesRead() const { return m_bytesRead.load(); }
    QList<ClientLib09::MetadataFillRecord> metadata() const { return m_metadata; }
    bool isCancelled() const { return m_cancelled.load(); }
    GProgressor* progressor() const { return m_progressor; }
    QDateTime startTime() const { return m_startTime; }
    QDateTime finishTime() const { return m_finishTime; }

    // The engine's side. The failure (with the status Error or Unconfirmed) goes to a
    // TransferProgressor's text.
    void setStatus(int status, TransferFailure failure = TransferFailure::Unknown);
    // The failure given with the status.
    TransferFailure failure() const { return m_failure.load(); }
    // Unconfirmed and the server could not tell whether it has the upload: the user chooses.
    bool awaitsChoice() const { return status() == Unconfirmed && failure() == TransferFailure::MayBeHeld; }
    void prepareStream();
    bool isValid() const;
    // The length of the prepared stream, 0 without one.
    qint64 streamSize() const;
    // The bytes and the number of the files the last prepared stream carried (what a server that took
    // it holds); -1 before a stream was prepared.
    qint64 contentSize() const { return m_contentSize.load(); }
    int contentFileCount() const { return m_contentFileCount.load(); }
    // The attachment's read side: open, read until a short count, close.
    void open();
    qint64 read(char* data, int maxLength);
    void close();
    void markStarted();
    void markFinished();
    // Drops the packer so a retry starts with a fresh one; the path itself stays for that retry.
    void releaseStream();

private:
    // Steps of the progressor: KiB of the stream while sending, else 0.
    std::int32_t progressSteps(qint64 bytes) const;
    void removeMarkedPaths();

signals:
    void StatusChanged();
    // Declared for the interface; the engine reports the end of an upload by its release event.
    void release();

private:
    std::unique_ptr<GTCoFilesStreamer> m_packer;
    QString m_path;
    QString m_name;
    bool m_isFile = false;
    std::atomic<int> m_status{NotStarted};
    std::atomic<TransferFailure> m_failure{TransferFailure::Unknown};
    GProgressor* m_progressor = nullptr;
    qint64 m_size = 0;
    std::atomic<qint64> m_streamSize{0};
    std::atomic<qint64> m_contentSize{-1};
    std::atomic<int> m_contentFileCount{-1};
    QList<ClientLib09::MetadataFillRecord> m_metadata;
    QDateTime m_startTime;
    QDateTime m_finishTime;
    std::atomic<qint64> m_bytesRead{0};
    std::atomic<bool> m_cancelled{false};
    bool m_removeAfterTransfer = false;
    QStringList m_alsoRemoveAfterTransfer;
};
