#include "Client/Processing/JobCardLabel.h"

#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Processing/ProcessingJobCard.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace Client09 {

namespace {

// The card is never narrower than this, and asks for the width its texts need up to the most.
constexpr int kCardLeastWidth = 240;
constexpr int kCardMostLeastWidth = 360;

} // namespace

JobCardLabel::JobCardLabel(QWidget* parent)
    : QLabel(QString(), parent)
    , m_card(std::make_unique<ProcessingJobCard>(this))
{
    setMouseTracking(true);
    setAutoFillBackground(false);

    if (ThumbnailManager* thumbnails = ThumbnailManager::instance())
        connect(thumbnails, &ThumbnailManager::thumbnailReady, this, &JobCardLabel::acceptThumbnail);
    ProcessingJobCard* card = m_card.get();
    connect(card, &ProcessingJobCard::actionPressed, this, &JobCardLabel::actionPressed);
}

// The card's elements are connected to this label; they go before the label's signals do.
JobCardLabel::~JobCardLabel() = default;

void JobCardLabel::setJob(const JobInfo09& job, bool markedForReplace)
{
    m_job = job;
    m_markedForReplace = markedForReplace;
    updateGeometry();
}

QSize JobCardLabel::minimumSizeHint() const
{
    m_card->updateTexts(m_job, nullptr);
    const int least = std::clamp(m_card->widthForTexts(), kCardLeastWidth, kCardMostLeastWidth);
    const int width = qMax(this->width(), least);
    return QSize(least, m_card->heightForLines(width, fontMetrics().height()));
}

QSize JobCardLabel::sizeHint() const
{
    const QSize least = minimumSizeHint();
    return QSize(qMax(least.width(), m_card->widthForTexts()), least.height());
}

void JobCardLabel::setActionsDisabled(bool disabled)
{
    m_actionsDisabled = disabled;
}

QPixmap JobCardLabel::jobPicture()
{
    ThumbnailManager* thumbnails = ThumbnailManager::instance();
    return thumbnails ? thumbnails->jobPixmap(&m_job) : QPixmap();
}

void JobCardLabel::acceptThumbnail(const QString& jobId, const HeavyJobInfo09& heavyInfo)
{
    if (jobId != m_job.id)
        return;
    HeavyJobInfo09& heavy = m_job.heavyInfo;
    heavy.stamp = heavyInfo.stamp;
    heavy.pictureShadow = heavyInfo.pictureShadow;
    if (heavyInfo.pages > 0) {
        heavy.pages = heavyInfo.pages;
        heavy.hasPages = true;
    }
    if (heavyInfo.width > 0 && heavyInfo.height > 0) {
        heavy.width = heavyInfo.width;
        heavy.height = heavyInfo.height;
        heavy.hasDimensions = true;
    }
    repaint();
}

void JobCardLabel::toolTipStr(const QString& text)
{
    CardHost::showToolTip(this, text);
}

bool JobCardLabel::event(QEvent* event)
{
    // Tool tips are looked up where the mouse last moved, which is where the card's elements are.
    if (event->type() == QEvent::ToolTip)
        emit toolTip(m_lastMousePosition.x(), m_lastMousePosition.y());
    return QLabel::event(event);
}

void JobCardLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    emit mousePress(event);
}

void JobCardLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    emit mouseRelease(event);
}

void JobCardLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    m_lastMousePosition = event->position().toPoint();
    emit mouseMove(event);
}

void JobCardLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(250, 250, 250));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    const QPixmap picture = jobPicture();
    m_card->updateTexts(m_job, picture.isNull() ? nullptr : &picture);
    m_card->updateButtons(m_actionsDisabled);
    m_card->setGeometry(rect(), nullptr);
    m_card->paint(&painter, rect(), nullptr);

    if (m_markedForReplace)
        paintReplaceMark(painter);
}

void JobCardLabel::paintReplaceMark(QPainter& painter)
{
    QFont font(QStringLiteral("Verdana"), 14, QFont::Bold, true);
    painter.setFont(font);
    const QColor green(0, 255, 0);
    painter.setPen(green);
    painter.setBrush(green);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignBottom, tr("Marked for replace..."));
}

} // namespace Client09
