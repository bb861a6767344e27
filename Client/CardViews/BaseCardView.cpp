#include "Client/CardViews/BaseCardView.h"

#include "BasicQtGui/Cards/BaseCard.h"
#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "Client/CardViews/CardsManager.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace Client09 {

BaseCardView::BaseCardView(QWidget* pane)
    : QTreeView(pane)
    , m_pane(pane)
{
    header()->hide();
    setStyleSheet(QStringLiteral("QTreeView { show-decoration-selected: 0; }"));
    setAlternatingRowColors(true);
    setMouseTracking(true);
    // Sorts once by the hidden header's default indicator (column 0, descending), so the rows the
    // proxy ranks highest come first.
    setSortingEnabled(true);
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

BaseCardView::~BaseCardView()
{
    CardsManager::instance()->removeCardsOf(this);
}

void BaseCardView::toolTipStr(const QString& text)
{
    CardHost::showToolTip(viewport(), text);
}

void BaseCardView::drawBranches(QPainter*, const QRect&, const QModelIndex&) const
{
}

void BaseCardView::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    relayButton(event, &BaseCardView::mousePress);
}

void BaseCardView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    relayButton(event, &BaseCardView::mouseRelease);
}

// The selection shows at once; the card buttons see the event after it.
void BaseCardView::relayButton(QMouseEvent* event, void (BaseCardView::*signal)(QMouseEvent*))
{
    viewport()->repaint();
    if (forwardMouseButtons) {
        emit(this->*signal)(event);
        viewport()->repaint();
    }
}

void BaseCardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit mouseDoubleClick(event);
    event->accept();
}

void BaseCardView::mouseMoveEvent(QMouseEvent* event)
{
    QTreeView::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    m_mouseX = point.x();
    m_mouseY = point.y();
    if (CardsManager::instance()->hitTest(event))
        viewport()->repaint();
}

void BaseCardView::paintEvent(QPaintEvent* event)
{
    updateSearchHighlight();
    CardsManager* cards = CardsManager::instance();
    cards->setAllShown(false);
    QTreeView::paintEvent(event);
    markVisibleCards();
    cards->sweep();
    if (model() && model()->rowCount() == 0)
        paintEmptyText();
}

bool BaseCardView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        emit toolTip(m_mouseX, m_mouseY);
    return QTreeView::viewportEvent(event);
}

void BaseCardView::markVisibleCards() const
{
    const CardsManager* cards = CardsManager::instance();
    const QRect visible = viewport()->rect();
    for (QModelIndex index = indexAt(QPoint(1, 1)); index.isValid(); index = indexBelow(index)) {
        if (!visualRect(index).intersects(visible))
            break;
        if (BaseCard* card = cards->card(index.data(CardIdRole).toString()))
            card->shown = true;
    }
}

void BaseCardView::paintEmptyText()
{
    const QString text = emptyText();
    if (text.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Normal));
    painter.setPen(Qt::gray);
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace Client09
