#include "Kitwrangler/Catalogue/FileDownloader.h"

#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Disk/WriteFailure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QThread>
#include <QUrl>

#include <climits>

namespace Korvane {

namespace {

QNetworkAccessManager& networkAccess()
{
    // Shared by every download of the process (connections are kept and reused); it goes with the
    // application object.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

const int kHttpErrorStart = 400;

// Set when a request was cancelled under way; the network thread still has to end it.
bool g_cancelledUnderWay = false;

// What Qt's network thread needs to end cancelled requests: a few turns of both threads' event
// loops, far less than this even on a loaded machine.
const int kSettleMilliseconds = 500;
const int kSettleStepMilliseconds = 5;

} // namespace

FileDownloader::FileDownloader(const QString& url)
    : m_url(url)
    , m_file(WorkFolder() + QStringLiteral("/DownloadedFile.XXXXXXXX"))
{
    if (!WorkFolder().isEmpty())
        m_file.open();
}

FileDownloader::~FileDownloader()
{
    if (m_reply) {
        m_reply->disconnect(this);
        g_cancelledUnderWay = g_cancelledUnderWay || m_reply->isRunning();
        delete m_reply;
    }
}

bool FileDownloader::Start()
{
    const QUrl url(m_url);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        m_status = tr("Invalid URL");
    else if (!m_file.isOpen())
        m_status = tr("Unable to open target file");
    else if (!scheme.startsWith(QLatin1String("http")))
        m_status = tr("Unknown scheme");
    else if (scheme == QLatin1String("https") && !QSslSocket::supportsSsl())
        m_status = tr("No SSL support");
    if (!m_status.isEmpty())
        return false;

    QNetworkRequest request(url);
    // The file as it is: with Qt's own compression the body would be decoded on the way and the
    // length the server announced dropped, leaving nothing to count the bytes against.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = networkAccess().get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownloader::getData);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::done);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownloader::forwardProgress);
    return true;
}

void FileDownloader::getData()
{
    const QByteArray bytes = m_reply->readAll();
    if (!m_status.isEmpty())
        return;
    if (m_file.write(bytes) != bytes.size()) {
        m_status = tr("Unable to write the downloaded file: %1")
                       .arg(WriteFailureReason(m_file.fileName(), bytes.size(), m_file.errorString()));
        m_reply->abort();
        return;
    }
    m_received += bytes.size();
}

QString FileDownloader::replyProblem() const
{
    const int httpStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (httpStatus >= kHttpErrorStart) {
        return QStringLiteral("HTTP %1 %2").arg(httpStatus)
            .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    }
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed();
    if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0)
        return tr("The server sent the file encoded as \"%1\", which was not asked for")
            .arg(QString::fromLatin1(encoding));
    // Counted whatever the reply's error says: which of a reset and the body's end Qt sees first
    // decides whether it reports one.
    bool announced = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    if (announced && m_received != length)
        return tr("The download was cut off: %1 of the %2 bytes the server announced arrived")
            .arg(m_received)
            .arg(length);
    if (m_reply->error() != QNetworkReply::NoError)
        return m_reply->errorString();
    return QString();
}

void FileDownloader::done()
{
    getData();
    if (m_status.isEmpty())
        m_status = replyProblem();
    if (m_status.isEmpty() && !m_file.flush())
        m_status = tr("Unable to write the downloaded file: %1")
                       .arg(WriteFailureReason(m_file.fileName(), 1, m_file.errorString()));
    if (m_status.isEmpty()) {
        m_file.close();
        m_file.setAutoRemove(false);
        m_status = QStringLiteral("OK");
    }
    // The reply goes on the next turn of the event loop; its end tells that the result is known.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    connect(reply, &QObject::destroyed, this, &FileDownloader::DownloadFinished);
    reply->deleteLater();
}

void FileDownloader::forwardProgress(qint64 received, qint64 total)
{
    if (total < 0)
        total = 0;
    while (total > INT_MAX || received > INT_MAX) {
        total >>= 1;
        received >>= 1;
    }
    emit dataReadProgress(int(received), int(total));
}

void SettleCancelledDownloads()
{
    if (!g_cancelledUnderWay)
        return;
    g_cancelledUnderWay = false;
    const QDeadlineTimer settled(kSettleMilliseconds);
    while (!settled.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kSettleStepMilliseconds);
        QThread::msleep(kSettleStepMilliseconds);
    }
}

} // namespace Korvane
