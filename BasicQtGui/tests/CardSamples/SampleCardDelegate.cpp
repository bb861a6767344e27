/*
 * Rows are painted by cards that are made on first use, kept by row number and refilled from the
 * model at each paint. Depending on the layout mode, a card is painted without a shared layout or
 * with the geometry of m_layoutModel, one extra card that is itself not painted here.
 */
#include "BasicQtGui/tests/CardSamples/SampleCardDelegate.h"

#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/tests/CardSamples/SampleJobCard.h"
#include "BasicQtGui/tests/CardSamples/SampleJobModel.h"

#include <QPainter>

SampleCardDelegate::SampleCardDelegate(const SampleJobModel* model, QWidget* host, Layout layout, int rowHeight,
    QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_host(host)
    , m_layout(layout)
    , m_rowHeight(rowHeight)
    , m_layoutModel(std::make_unique<SampleJobCard>(nullptr))
{
}

SampleCardDelegate::~SampleCardDelegate() = default;

void SampleCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    SampleJobCard* rowCard = card(index.row());
    rowCard->fill(m_model->job(index.row()));
    painter->save();
    if (m_cardBackground) {
        // The fill stops one pixel short to leave room for the separator: in a row 40 high
        // starting at y 0, it covers 0 to 38 and the line lies at 39.
        painter->fillRect(option.rect.adjusted(0, 0, 0, -1), QColor(234, 239, 246));
        painter->setPen(QColor(200, 206, 216));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->setPen(QPen());
    }
    painter->setFont(option.font);
    if (m_layout == Layout::OneByOne) {
        rowCard->paint(painter, option.rect, nullptr);
    } else {
        // Only the size is compared, so rows of equal size share one layout wherever they lie;
        // each row's position reaches its card through option.rect.
        if (m_layoutModel->geometry().size() != option.rect.size()) {
            m_layoutModel->setFontSize(option.fontMetrics.height());
            m_layoutModel->setGeometry(option.rect, nullptr);
        }
        rowCard->paint(painter, option.rect, m_layoutModel.get());
    }
    painter->restore();
}

// The list gives every row its full width; only the height matters.
QSize SampleCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(1, m_rowHeight);
}

SampleJobCard* SampleCardDelegate::card(int row) const
{
    // Indexing inserts an empty slot for a new row, which the block below fills through the
    // reference.
    std::unique_ptr<SampleJobCard>& slot = m_cards[row];
    if (!slot) {
        const auto type = m_topButtonTypes.find(row);
        slot = std::make_unique<SampleJobCard>(m_host, type == m_topButtonTypes.end() ? ViewButton::RoundedGradient : type->second);
        // setSearchTerms reaches only the cards that exist, so a later one takes the stored terms
        // here.
        slot->setSearchTerms(m_searchTerms);
    }
    return slot.get();
}

SampleJobCard* SampleCardDelegate::existingCard(int row) const
{
    const auto found = m_cards.find(row);
    return found == m_cards.end() ? nullptr : found->second.get();
}

void SampleCardDelegate::setSearchTerms(const QStringList& terms)
{
    m_searchTerms = terms;
    for (auto& entry : m_cards)
        entry.second->setSearchTerms(terms);
}

void SampleCardDelegate::setTopButtonType(int row, int type)
{
    m_topButtonTypes[row] = type;
    // A card gets its button type only when constructed, so the old one is dropped and the next
    // call of card() builds it anew with this type.
    m_cards.erase(row);
}
