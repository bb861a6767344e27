#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

namespace Client09 {

// What the downloader knows of one job's local copy.
struct DownloadEntry
{
    bool downloading = false;
    bool report = false;
    // The copy was fetched for viewing only.
    bool readOnly = false;
    // The copy was changed (a replacement the user chose): it goes up as the job's replacement.
    bool replacement = false;
    QString name;
    QString reportFileName;
    QString jobPath;
    QString reportPath;
    // The copy's last-modified time when it was recorded; a later time means it was edited since.
    QDateTime localTime;
};

// The process-wide downloader of jobs and reports, standing in until downloads are built: it holds
// only the entries placed with setEntry (as a finished download would leave them), and the
// engine's finished downloads (1027) that reach it are dropped.
class JobsDownloader : public QObject
{
    Q_OBJECT

public:
    // Made on first use, without parent.
    static JobsDownloader* instance();

    // The entry of a job whose download has finished; null when there is none or its download
    // still runs. Valid until the job's entry is set or released.
    DownloadEntry* pendingDownload(const QString& jobId);

    // Records the job's entry as a finished download would (replacing one it had).
    void setEntry(const QString& jobId, const DownloadEntry& entry);
    // Forgets the job's entry.
    void releaseJob(const QString& jobId);

private:
    JobsDownloader();

    QMap<QString, DownloadEntry> m_entries;
};

} // namespace Client09
