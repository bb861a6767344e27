#pragma once

// The job card view over a job model, as the jobs pane puts them together, for the card tests, the
// screenshots and the card benchmark. A plain sorting proxy of column 0 stands in for the pane's
// card proxy.
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobView.h"

#include <QList>
#include <QSortFilterProxyModel>

namespace Client09 {
class JobCard;
} // namespace Client09

namespace JobCardsTest {

// The card proxy's shape: column 0 only, sorted by it.
class FirstColumnProxy : public QSortFilterProxyModel
{
protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex&) const override { return sourceColumn == 0; }
};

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
    FirstColumnProxy proxy;
    Client09::JobView view;
};

// An Alert job of the first fake server that its card can route over the named connections
// (ids "<prefix>-1", "<prefix>-2", …).
JobInfo09 alertJob(const QString& prefix, const QStringList& connectionNames);

} // namespace JobCardsTest
