/*
 * Paints message rows as cards and keeps the font size that all of them share. A paint reads the
 * row's record, fetches its card from the CardsManager or makes one, fills in the texts, draws the
 * tinted background and lets the card copy its placement from one base card. The base card has to
 * be laid out before the texts are fitted and painted, since both steps read its geometry. Words
 * given to setSearch take effect at the next paint.
 */
#include "Client/MessagesPane/MsgCardDelegate.h"

#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/MessageId.h"
#include "Client/MessagesPane/MsgCard.h"
#include "Client/Shell/Messanger.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "Mantlelib/Logging/LogRecord.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Client09 {

namespace {

int s_msgCardFontSize = 14;

const QString kBaseCardKey = QStringLiteral("MsgBase");

} // namespace

QColor msgCardBackground(const QStyleOptionViewItem& option, const QString& type)
{
    if (option.state & QStyle::State_Selected) {
        QColor highlight = option.palette.color(QPalette::Highlight);
        highlight.setAlpha(96);
        return highlight;
    }
    if (type == QLatin1String("warning"))
        return QColor(255, 220, 90, 80);
    if (type == QLatin1String("error"))
        return QColor(255, 170, 35, 80);
    return QColor(200, 217, 255, 80);
}

namespace {

// The registered card of the key, made and registered when there is none.
MsgCard* cardFor(const QString& key, QObject* delegateParent, bool* made = nullptr)
{
    CardsManager* cards = CardsManager::instance();
    if (auto* card = qobject_cast<MsgCard*>(cards->card(key))) {
        if (made)
            *made = false;
        return card;
    }
    auto* card = new MsgCard(qobject_cast<QWidget*>(delegateParent));
    cards->addCard(card, key);
    if (made)
        *made = true;
    return card;
}

} // namespace

int msgCardFontSize()
{
    return s_msgCardFontSize;
}

MsgCardDelegate::MsgCardDelegate(QObject* parent)
    : QItemDelegate(parent)
{
    connect(Messanger::instance(), &Messanger::fontSize, this, &MsgCardDelegate::fontSize);
}

MsgCardDelegate::~MsgCardDelegate() = default;

void MsgCardDelegate::fontSize(int size)
{
    s_msgCardFontSize = std::clamp(size, 13, 18);
    // The invalid index stands for no single row: the view lays out its items again and asks
    // sizeHint for the new height.
    emit sizeHintChanged(QModelIndex());
}

void MsgCardDelegate::setSearch(const QStringList& words, const QMap<int, bool>& settings)
{
    m_words = words;
    m_settings = settings;
}

QSize MsgCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The fraction is cut off: size 13 gives 63 pixels, 14 gives 68 and 18 gives 87.
    return QSize(1, int(float(s_msgCardFontSize) / 14.0f * 68));
}

void MsgCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 0)
        return;
    // Only column 0 is painted, but the record is read from column 7 of the same row.
    const QVariant data = index.sibling(index.row(), 7).data(GuiLib::LogRoles::Record);
    if (!data.canConvert<LogRecord>())
        return;
    QFont font = painter->font();
    // Set before the save() below, so that the font survives restore() and is still in place for
    // card->paint. Size 14 gives 11 pixels (10.77 rounded), size 18 gives 14.
    font.setPixelSize(int(std::lround(s_msgCardFontSize / 1.3)));
    painter->setFont(font);

    const LogRecord record = data.value<LogRecord>();
    MsgCard* card = cardFor(makeMessageId(record), parent());
    card->updateTexts(record);

    QRect rect = option.rect;
    rect.setLeft(0);
    painter->save();
    painter->setPen(QColor(128, 128, 128));
    painter->drawRect(rect);
    painter->fillRect(rect, msgCardBackground(option, record.type));
    // QRect::bottom() is top + height - 1, so the 1 ends the shade at the real lower edge.
    QLinearGradient shade(rect.left(), rect.top(), rect.left(), rect.bottom() + 1);
    shade.setColorAt(0, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(1, 1, 1, 16));
    painter->fillRect(rect, shade);
    card->setSearchHighlight(m_words, m_settings);

    bool made = false;
    MsgCard* base = cardFor(kBaseCardKey, parent(), &made);
    if (made)
        base->shown = false;
    // While shown stays true, later cards reuse this geometry; once it is false, the next paint
    // lays the base out again at the current font size.
    if (!base->shown) {
        base->setFontSize(s_msgCardFontSize);
        base->setGeometry(rect, nullptr);
        base->shown = true;
    }
    painter->restore();
    // updateTexts judged the room by the card's own last layout; the base's layout, which the card
    // is about to copy, has the final say.
    card->showTextsThatFit(*base);
    card->paint(painter, rect, base);
    card->shown = true;
}

} // namespace Client09
