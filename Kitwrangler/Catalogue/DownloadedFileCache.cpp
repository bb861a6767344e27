#include "Kitwrangler/Catalogue/DownloadedFileCache.h"

#include "Kitwrangler/Catalogue/FileDownloader.h"
#include "Kitwrangler/Disk/FileCopy.h"
#include "Kitwrangler/Startup/Termination.h"

#include <QEventLoop>
#include <QFile>

namespace Korvane {

namespace {

DownloadedFileCache* g_fileCache = nullptr;

} // namespace

DownloadedFileCache::DownloadedFileCache()
{
    Q_ASSERT_X(!g_fileCache, "DownloadedFileCache", "one cache per process");
    g_fileCache = this;
}

DownloadedFileCache::~DownloadedFileCache()
{
    for (const QString& path : std::as_const(m_files))
        QFile::remove(path);
    delete m_current;
    if (g_fileCache == this)
        g_fileCache = nullptr;
}

DownloadedFileCache* DownloadedFileCache::Instance()
{
    return g_fileCache;
}

bool DownloadedFileCache::Lookup(const QString& address, QString& path) const
{
    const auto found = m_files.constFind(address);
    if (found == m_files.constEnd())
        return false;
    path = found.value();
    return true;
}

void DownloadedFileCache::Prefetch(const QString& address)
{
    if (m_files.contains(address) || m_queue.contains(address) || (m_current && m_current->Url() == address))
        return;
    m_queue.append(address);
    startNext();
}

void DownloadedFileCache::startNext()
{
    // Asked to end: no download starts any more.
    if (m_current || m_queue.isEmpty() || TerminationRequested())
        return;
    m_current = new FileDownloader(m_queue.takeFirst());
    if (m_current->Start())
        connect(m_current, &FileDownloader::DownloadFinished, this, &DownloadedFileCache::EndDownload);
    else
        EndDownload();
}

void DownloadedFileCache::EndDownload()
{
    if (m_current) {
        FileDownloader* finished = m_current;
        m_current = nullptr;
        collect(finished);
    }
    startNext();
}

bool DownloadedFileCache::collect(FileDownloader* downloader)
{
    const QString status = downloader->Status();
    const QString address = downloader->Url();
    const QString fileName = downloader->FileName();
    delete downloader;
    if (status != QLatin1String("OK"))
        return false;
    m_files.insert(address, fileName);
    emit FileDownloaded(address);
    return true;
}

bool DownloadedFileCache::waitFor(FileDownloader* downloader, QString& localPath, QString& status)
{
    QEventLoop loop;
    connect(downloader, &FileDownloader::DownloadFinished, &loop, &QEventLoop::quit);
    connect(downloader, &FileDownloader::dataReadProgress, this, &DownloadedFileCache::dataReadProgress);
    loop.exec();
    localPath = downloader->FileName();
    status = downloader->Status();
    return collect(downloader);
}

bool DownloadedFileCache::GetFile(const QString& address, QString& target, QString& status)
{
    status.clear();
    QString localPath;
    if (!Lookup(address, localPath)) {
        if (TerminationRequested()) {
            status = tr("The program is ending");
            return false;
        }
        m_queue.removeAll(address);
        FileDownloader* downloader = nullptr;
        if (m_current && m_current->Url() == address) {
            downloader = m_current;
            m_current = nullptr;
            disconnect(downloader, &FileDownloader::DownloadFinished, this, &DownloadedFileCache::EndDownload);
            startNext();
        } else {
            downloader = new FileDownloader(address);
            if (!downloader->Start()) {
                status = downloader->Status();
                collect(downloader);
                return false;
            }
        }
        if (!waitFor(downloader, localPath, status))
            return false;
        status.clear();
    }
    if (target.isEmpty()) {
        target = localPath;
    } else if (QString why; !CopyReplacing(localPath, target, &why)) {
        status = tr("Unable to copy the downloaded file to %1: %2").arg(target, why);
        return false;
    }
    return true;
}

void DownloadedFileCache::CancelDownloads()
{
    m_queue.clear();
    delete m_current;
    m_current = nullptr;
}

void DownloadedFileCache::Remove(const QString& address)
{
    m_queue.removeAll(address);
    if (m_current && m_current->Url() == address) {
        delete m_current;
        m_current = nullptr;
        startNext();
    }
    const auto cached = m_files.find(address);
    if (cached != m_files.end()) {
        QFile::remove(cached.value());
        m_files.erase(cached);
    }
}

} // namespace Korvane
