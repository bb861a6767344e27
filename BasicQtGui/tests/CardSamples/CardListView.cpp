/*
 * Each mouse event goes out as a signal first, then to QListView. Cards are looked up by row
 * through the delegate, and the last one under the mouse is remembered so that it can be told when
 * the mouse has left it.
 */
#include "BasicQtGui/tests/CardSamples/CardListView.h"

#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "BasicQtGui/tests/CardSamples/SampleCardDelegate.h"
#include "BasicQtGui/tests/CardSamples/SampleJobCard.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

CardListView::CardListView(QWidget* parent)
    : QListView(parent)
{
    // Without tracking, moves arrive only while a button is held, and hover would not follow the
    // mouse.
    setMouseTracking(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
}

void CardListView::setCardDelegate(SampleCardDelegate* delegate)
{
    m_delegate = delegate;
    setItemDelegate(delegate);
}

void CardListView::toolTipStr(const QString& text)
{
    CardHost::showToolTip(this, text);
}

void CardListView::mousePressEvent(QMouseEvent* event)
{
    emit mousePress(event);
    // The rows are drawn on the viewport, so that is the widget to repaint.
    viewport()->update();
    QListView::mousePressEvent(event);
}

void CardListView::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseRelease(event);
    viewport()->update();
    QListView::mouseReleaseEvent(event);
}

void CardListView::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event);
    BaseCard* card = cardAt(event->position().toPoint());
    bool changed = card && card->hitTest(event);
    // The card just left is tested too, so that it can drop its hover state. hitTest stands before
    // the "||" because a true `changed` would otherwise skip the call.
    if (m_hoveredCard && m_hoveredCard != card)
        changed = m_hoveredCard->hitTest(event) || changed;
    m_hoveredCard = card;
    if (changed)
        viewport()->update();
    QListView::mouseMoveEvent(event);
}

bool CardListView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The text is read straight after this signal, so an answer has to arrive while it is being
    // emitted.
    emit toolTip(help->pos().x(), help->pos().y());
    // The protocol's toolTip signal hides QWidget::toolTip().
    const QString text = QWidget::toolTip();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport());
    return true;
}

BaseCard* CardListView::cardAt(const QPoint& point) const
{
    // Looking up never creates a card: a row without one yet gives null, as does a point outside
    // the rows.
    const QModelIndex index = indexAt(point);
    return m_delegate && index.isValid() ? m_delegate->existingCard(index.row()) : nullptr;
}
