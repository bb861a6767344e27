#pragma once

// The job card view over the card proxy of a job model, as the jobs pane puts them together, for
// the card tests, the screenshots and the card benchmark.
#include "Client/JobsPane/JobCardFilterModel.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobView.h"

#include <QList>

namespace Client09 {
class JobCard;
} // namespace Client09

namespace JobCardsTest {

class CardView
{
public:
    CardView(int width, int height);

    // Paints the view once into an image, as a paint pass of the window would.
    QImage paint();
    // The card of the job, or null when it has none.
    Client09::JobCard* card(const QString& jobId) const;
    // The viewport rectangle of the job's row (null when it has no row).
    QRect rowRect(const QString& jobId) const;

    Client09::JobModel model;
    Client09::JobCardFilterModel proxy;
    Client09::JobView view;
};

// An Alert job of the first fake server that its card can route over the named connections
// (ids "<prefix>-1", "<prefix>-2", …).
JobInfo09 alertJob(const QString& prefix, const QStringList& connectionNames);

} // namespace JobCardsTest
