#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Client09 {

// What the downloader knows of one job's local copy.
struct DownloadEntry
{
    bool downloading = false;
    bool report = false;
    bool readOnly = false;
    bool replacement = false;
    QString name;
    QString reportFileName;
    QString jobPath;
    QString reportPath;
    QDateTime localTime;
};

// The process-wide downloader of jobs and reports, standing in until downloads are built: it holds
// no entries, and the engine's finished downloads (1027) that reach it are dropped.
class JobsDownloader : public QObject
{
    Q_OBJECT

public:
    // Made on first use, without parent.
    static JobsDownloader* instance();

    // The entry of a job whose download has finished; null when there is none.
    DownloadEntry* pendingDownload(const QString& jobId);
    // Drops the job's local copy and entry.
    void releaseJob(const QString& jobId);

private:
    JobsDownloader();
};

} // namespace Client09
