#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Korvane {

class FileDownloader;

// What this run already fetched from the web, by address: prefetches in the background one at a
// time, in the order asked, and fetches in the foreground while the caller waits in a local event
// loop (nested fetches each wait in their own). Cached files live in the work folder for the run.
// Only whole downloads are kept (FileDownloader); a caller that refuses what it got Removes it, so
// that asking again downloads again.
//
// One instance per process, made by the program and reached through Instance() while it lives.
// Threads: the thread of the application's event loop only.
class DownloadedFileCache : public QObject
{
    Q_OBJECT

public:
    DownloadedFileCache();
    ~DownloadedFileCache() override;

    static DownloadedFileCache* Instance();

    // Fetches the address unless it is cached, taking over its queued or running prefetch. On
    // success a non-empty target gets a copy (an existing file is replaced; a failed copy fails the
    // fetch), and an empty target is set to the cached file. On failure status holds the error text.
    bool GetFile(const QString& address, QString& target, QString& status);
    // Queues a background download unless the address is cached or already pending.
    void Prefetch(const QString& address);
    // The cached file of the address, without downloading.
    bool Lookup(const QString& address, QString& path) const;
    // Forgets the address: drops it from the queue, cancels its background download, deletes its file.
    void Remove(const QString& address);
    // Cancels the queued and the running background downloads, as the run ends.
    void CancelDownloads();

signals:
    // After every successful download, background or foreground.
    void FileDownloaded(const QString& address);
    // Progress of the download a foreground fetch waits for.
    void dataReadProgress(int done, int total);

private slots:
    void EndDownload();

private:
    void startNext();
    bool collect(FileDownloader* downloader);
    bool waitFor(FileDownloader* downloader, QString& localPath, QString& status);

    QMap<QString, QString> m_files;
    FileDownloader* m_current = nullptr;
    QStringList m_queue;
};

} // namespace Korvane
