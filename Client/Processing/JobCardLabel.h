#pragma once

#include "Client/Processing/ProcessingJobCard.h"
#include "ClientLib/Sources/HeavyJobInfo09.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <memory>

class QMouseEvent;

namespace Client09 {

// The processing dialog's view of one job: a label that paints a ProcessingJobCard over its whole
// area (with "Marked for replace..." in green at the bottom when the job's local copy goes up as
// its replacement), hosts the card's elements (the card host protocol of CardHostProtocol.h: it
// forwards its mouse events, and asks for tool tips at the last mouse position), relays the
// card's job actions, and repaints when the job's thumbnail arrives. Main thread only.
class JobCardLabel : public QLabel
{
    Q_OBJECT

public:
    explicit JobCardLabel(QWidget* parent = nullptr);
    ~JobCardLabel() override;

    // The job to show (merged into the label's copy as job records merge) and whether its local copy
    // is marked for replace; both show at the next paint, the job's lines may change the height.
    void setJob(const JobInfo09& job, bool markedForReplace);
    // As wide as the card needs to show the job's texts whole, but between 240 and 360 pixels (the
    // job ticket beside keeps its room), and as tall as the card needs for every line of the job at
    // the label's font.
    QSize minimumSizeHint() const override;
    // As wide as the card needs to show the job's texts whole (at least the least width), as tall
    // as the minimum.
    QSize sizeHint() const override;
    // Shown at the next paint: the card's buttons inactive.
    void setActionsDisabled(bool disabled);

    ProcessingJobCard* card() const { return m_card.get(); }
    const JobInfo09& job() const { return m_job; }
    bool isMarkedForReplace() const { return m_markedForReplace; }

signals:
    // The card host protocol.
    void toolTip(int x, int y);
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);

    // The card's actions on its job, as the card asks for them.
    void actionPressed(Client09::ProcessingJobCard::CardAction action);

public slots:
    // The job's heavy information merged in (the picture itself stays with the thumbnail manager),
    // then a repaint; another job's is ignored.
    void acceptThumbnail(const QString& jobId, const HeavyJobInfo09& heavyInfo);
    // The label's tool tip, as plain text; empty removes it.
    void toolTipStr(const QString& text);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture the thumbnail manager gives the job's card (it marks the job's picture as the job's
    // own when it is); null without the manager.
    QPixmap jobPicture();
    void paintReplaceMark(QPainter& painter);

    std::unique_ptr<ProcessingJobCard> m_card;
    JobInfo09 m_job;
    bool m_markedForReplace = false;
    QPoint m_lastMousePosition;
    bool m_actionsDisabled = false;
};

} // namespace Client09
