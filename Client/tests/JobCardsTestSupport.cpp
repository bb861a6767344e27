/*
 * Chains a job model, the card proxy and the view, and finds cards and row rectangles by job id.
 * Rows are looked up in the proxy, so a job it filters out has no rectangle, while cards come from
 * the shared CardsManager rather than from this view.
 */
#include "JobCardsTestSupport.h"

#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/JobCard.h"
#include "JobsTestSupport.h"

#include <QImage>

namespace JobCardsTest {

CardView::CardView(int width, int height)
{
    proxy.setSourceModel(&model);
    view.setModel(&proxy);
    view.setJobModel(&model);
    // The size asked for excludes the frame: with a frame width of 1, 400 by 300 makes a widget of
    // 402 by 302.
    view.resize(width + 2 * view.frameWidth(), height + 2 * view.frameWidth());
}

QImage CardView::paint()
{
    QImage image(view.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before painting.
    image.fill(Qt::white);
    view.render(&image);
    return image;
}

Client09::JobCard* CardView::card(const QString& jobId) const
{
    return qobject_cast<Client09::JobCard*>(Client09::CardsManager::instance()->card(jobId));
}

QRect CardView::rowRect(const QString& jobId) const
{
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const QModelIndex index = proxy.index(row, 0);
        if (index.data(Client09::JobIdRole).toString() == jobId)
            return view.visualRect(index);
    }
    return QRect();
}

JobInfo09 alertJob(const QString& prefix, const QStringList& connectionNames)
{
    JobInfo09 job = JobsTest::serverJob(JobsTest::kFirst, prefix, JobStatusAlert);
    job.checkpointName = QStringLiteral("Check point 1");
    job.flowName = QStringLiteral("Flow 1");
    // Ids count from 1: prefix "A1" with two names gives "A1-1" and "A1-2".
    for (int i = 0; i < connectionNames.size(); ++i)
        job.pushConnections.append({QStringLiteral("%1-%2").arg(prefix).arg(i + 1), connectionNames.at(i)});
    return job;
}

} // namespace JobCardsTest
