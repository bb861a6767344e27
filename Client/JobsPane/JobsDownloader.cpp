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

DownloadEntry* JobsDownloader::pendingDownload(const QString& jobId)
{
    const auto entry = m_entries.find(jobId);
    if (entry == m_entries.end() || entry->downloading)
        return nullptr;
    return &entry.value();
}

void JobsDownloader::setEntry(const QString& jobId, const DownloadEntry& entry)
{
    m_entries.insert(jobId, entry);
}

void JobsDownloader::releaseJob(const QString& jobId)
{
    m_entries.remove(jobId);
}

} // namespace Client09
