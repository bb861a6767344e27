#include "Client/JobsPane/JobDelegate.h"

#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/JobCard.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QAbstractScrollArea>
#include <QLinearGradient>
#include <QPainter>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace Client09 {

namespace {

int s_jobCardFontSize = 14;

const QString kBaseCardKey = QStringLiteral("JobBase");
const QString kBaseWithoutMetadataKey = QStringLiteral("JobBaseWithoutMetadata");

// The layout model that cards with (or without) metadata lines copy, laid out once per paint pass
// with the first such row painted. The models have no host: they are never painted, and connected
// to the view their empty texts would answer the tool-tip requests meant for the card painted
// where they were laid out.
JobCard* layoutModel(const QRect& rect, bool withMetadata, const QFont& font)
{
    CardsManager* cards = CardsManager::instance();
    const QString& key = withMetadata ? kBaseCardKey : kBaseWithoutMetadataKey;
    auto* base = static_cast<JobCard*>(cards->card(key));
    if (!base) {
        base = static_cast<JobCard*>(cards->addCard(new JobCard(nullptr), key));
        base->setReservesMetadataPair(withMetadata);
        base->shown = false;
    }
    if (!base->shown) {
        base->setFontSize(s_jobCardFontSize);
        // The painted cards' font, which the model's buttons are sized for.
        base->setTextFont(font);
        base->setGeometry(rect, nullptr);
        base->shown = true;
    }
    return base;
}

QBrush cardBackground(const QStyleOptionViewItem& option, const JobInfo09& job)
{
    if (option.state & QStyle::State_Selected) {
        QColor highlight = option.palette.color(QPalette::Highlight);
        highlight.setAlpha(96);
        return highlight;
    }
    if (job.status == JobStatusAlert)
        return job.canRouteFromCard() ? QColor(255, 170, 35, 80) : QColor(255, 220, 90, 80);
    return QColor(200, 217, 255, 80);
}

} // namespace

int jobCardFontSize()
{
    return s_jobCardFontSize;
}

JobDelegate::JobDelegate(QObject* parent)
    : QItemDelegate(parent)
    , m_viewMode(QSettings().value(QStringLiteral("Workspace/JobsView/ViewMode"), int(SmallCards)).toInt())
{
    connect(Messanger::instance(), &Messanger::fontSize, this, &JobDelegate::fontSize);
}

JobDelegate::~JobDelegate() = default;

void JobDelegate::fontSize(int size)
{
    s_jobCardFontSize = std::clamp(size, 13, 18);
    emit sizeHintChanged(QModelIndex());
}

void JobDelegate::setSearch(const QStringList& words, bool inName, bool inCard)
{
    m_searchWords = words;
    m_highlightName = inName;
    m_highlightCard = inCard;
}

void JobDelegate::setViewMode(int mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    emit sizeHintChanged(QModelIndex());
}

int JobDelegate::rowHeight() const
{
    const float scale = float(s_jobCardFontSize) / 14.0f;
    return int(scale * (m_viewMode == LargeCards ? 136 : 72));
}

QSize JobDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(1, rowHeight());
}

void JobDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QFont font = painter->font();
    font.setPixelSize(int(std::lround(float(s_jobCardFontSize) / 1.3f)));
    painter->setFont(font);

    const QString id = index.data(JobIdRole).toString();
    JobInfo09 job = index.data(JobRecordRole).value<JobInfo09>();
    auto* view = qobject_cast<QWidget*>(parent());
    CardsManager* cards = CardsManager::instance();
    auto* card = static_cast<JobCard*>(cards->card(id));
    if (!card)
        card = static_cast<JobCard*>(cards->addCard(new JobCard(view), id));

    // Cards span the whole visible width, whatever the column's width.
    QRect rect = option.rect;
    rect.setLeft(0);
    const auto* scrollArea = qobject_cast<const QAbstractScrollArea*>(view);
    rect.setRight((scrollArea ? scrollArea->viewport()->width() : option.rect.right() + 1) - 1);

    painter->save();
    painter->setPen(QColor(128, 128, 128));
    painter->drawRect(rect);
    painter->restore();
    painter->fillRect(rect, cardBackground(option, job));
    QLinearGradient shade(rect.topLeft(), QPointF(rect.left(), rect.bottom() + 1));
    shade.setColorAt(0, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(1, 1, 1, 16));
    painter->fillRect(rect, shade);

    ThumbnailManager* thumbnails = ThumbnailManager::instance();
    const QPixmap picture = thumbnails ? thumbnails->jobPixmap(&job) : QPixmap();
    card->updateTexts(job, thumbnails ? &picture : nullptr, true);
    card->setSearchHighlight(m_searchWords, m_highlightName, m_highlightCard);
    card->paint(painter, rect, layoutModel(rect, card->usesMetadataPair(), painter->font()));
}

} // namespace Client09
