#include "Client/JobsPane/JobsDownloader.h"

namespace Client09 {

JobsDownloader::JobsDownloader()
{
    setObjectName(QStringLiteral("JobsDownloader"));
}

JobsDownloader* JobsDownloader::instance()
{
    static JobsDownloader* const downloader = new JobsDownloader;
    return downloader;
}

DownloadEntry* JobsDownloader::pendingDownload(const QString&)
{
    return nullptr;
}

void JobsDownloader::releaseJob(const QString&)
{
}

} // namespace Client09
