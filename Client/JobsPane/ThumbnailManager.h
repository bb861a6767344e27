#pragma once

#include "ClientLib/Sources/HeavyJobInfo09.h"

#include <QObject>
#include <QString>

class JobInfo09;
class QPixmap;

namespace Client09 {

// The process-wide source of the pictures of jobs, standing in until thumbnails are built: it has
// no picture for any job, the engine's heavy information (1030) that reaches it is dropped, and the
// user's choice to show thumbnails, which reaches it through the signal hub, changes nothing yet.
class ThumbnailManager : public QObject
{
    Q_OBJECT

public:
    // Made on first use, without parent.
    static ThumbnailManager* instance();

    // The picture to draw for the job; null when there is none.
    const QPixmap* thumbnailFor(const JobInfo09& job, int unused = 0);

public slots:
    void setShowThumbnails(bool show);

signals:
    void thumbnailReady(const QString& jobId, const HeavyJobInfo09& heavyInfo);

private:
    ThumbnailManager();
};

} // namespace Client09
