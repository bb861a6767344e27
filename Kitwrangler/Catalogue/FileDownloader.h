#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryFile>

class QNetworkReply;

namespace Korvane {

// One HTTP or HTTPS GET into a temporary file of the work folder. Status is empty while nothing is
// decided, "OK" after success, else the error text: an answer of 400 or more ("HTTP 404 Not Found"),
// a body that is not what the server announced (not as many bytes as its length, or encoded although
// the file was asked for as it is), a failed connection or transfer, or a failed write. The file
// stays only after success. Redirects follow Qt's default policy (never from HTTPS to HTTP) and
// certificates are checked.
//
// A download is whole only when its bytes are as many as the server announced, whatever the reply's
// error says: Qt's reader may take a connection reset mid-body for the end of the body. A body sent
// without a length (chunked, or until the connection closes) leaves nothing to count: its end is as
// Qt's reader tells it, and Qt's sockets report a reset as an orderly close.
//
// DownloadFinished comes once the result is in Status, on a later turn of the event loop than the
// end of the request, so a receiver may delete the downloader. Deleting a downloader cancels it and
// it then never emits DownloadFinished.
//
// Threads: the thread that runs the application's event loop (the network access is shared there).
class FileDownloader : public QObject
{
    Q_OBJECT

public:
    explicit FileDownloader(const QString& url);
    ~FileDownloader() override;

    // Sends the request; false (and nothing sent) when Status already holds an error.
    bool Start();

    const QString& Url() const { return m_url; }
    const QString& Status() const { return m_status; }
    QString FileName() const { return m_file.fileName(); }

signals:
    void DownloadFinished();
    // Bytes so far and in all (0 when unknown), scaled down together when they exceed an int.
    void dataReadProgress(int done, int total);

private slots:
    void getData();
    void done();
    void forwardProgress(qint64 received, qint64 total);

private:
    // Why the ended reply is not the whole file; empty when it is.
    QString replyProblem() const;

    QString m_url;
    QString m_status;
    QPointer<QNetworkReply> m_reply;
    QTemporaryFile m_file;
    qint64 m_received = 0; // bytes of the body written to the file
};

// Called once the run is over, before the application object goes: when downloads were cancelled
// while their requests were under way, the event loop turns for a short, bounded while, so that
// Qt's network thread ends those requests (and frees their connections) before the network access
// and its thread are torn down. Returns at once when nothing was cancelled.
void SettleCancelledDownloads();

} // namespace Korvane
