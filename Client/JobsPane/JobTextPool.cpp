#include "Client/JobsPane/JobTextPool.h"

#include "ClientLib/Sources/JobInfo09.h"

namespace Client09 {

namespace {

// Far above the distinct values of a server's flows, points, users and states, far below its jobs.
constexpr qsizetype kPooledJobTextsBound = 4096;

} // namespace

void JobTextPool::shareTexts(JobInfo09& job)
{
    for (QString* text : {&job.serverName, &job.flowId, &job.flowName, &job.pointId, &job.pointName,
             &job.checkpointName, &job.userName, &job.submittedTo, &job.state, &job.fileInfo.fileType,
             &job.refreshed})
        share(*text);
}

void JobTextPool::share(QString& text)
{
    if (text.isEmpty())
        return;
    const auto pooled = m_texts.constFind(text);
    if (pooled != m_texts.cend()) {
        text = *pooled;
        return;
    }
    if (m_texts.size() >= kPooledJobTextsBound)
        m_texts.clear();
    m_texts.insert(text);
}

} // namespace Client09
