/*
 * Draws each row in layers: a background, then the icon, then the text. The place in the tree
 * picks the background: a top-level row gets the bar of paintGroupBar, a selected child a
 * gradient, another child nothing. Positions follow from the row height, which sizeHint enlarges a
 * little. The base class's paint is not called, so whatever a row shows has to be drawn here.
 */
#include "Client/FiltersPane/FilterDelegate.h"

#include <QApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QTreeView>

namespace Client09 {

FilterDelegate::FilterDelegate(QTreeView* tree)
    : QItemDelegate(tree)
    , m_tree(tree)
{
}

void FilterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const QRect& rect = option.rect;
    const int h = rect.height();
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    const QPixmap pixmap = icon.pixmap(QSize(h - 2, h - 2), QIcon::Normal, QIcon::Off);

    if (!index.parent().isValid()) {
        paintGroupBar(painter, rect, m_tree->isExpanded(index));
    } else if (option.state & QStyle::State_Selected) {
        QRect row = rect;
        // Starts the highlight at the view's left edge, so that it covers the indentation too.
        row.setLeft(0);
        // The gradient reaches beyond the row, so neither end colour shows in full. With top 100
        // and height 20 it runs from 90 to 136: the row begins about 22% towards the highlight and
        // ends near 63%.
        QLinearGradient gradient(0, int(rect.top() - 0.5 * h), 0, int(rect.top() + 1.8 * h));
        gradient.setColorAt(0, QColor(0, 0, 0, 0));
        gradient.setColorAt(1, option.palette.color(QPalette::Current, QPalette::Highlight));
        painter->fillRect(row, gradient);
    }

    // The icon's square begins one row height in, leaving room for the triangle: at height 20 it
    // is 17 pixels wide from left + 20, and the text starts at left + 42.
    painter->drawPixmap(QRect(rect.left() + h, rect.top() + 1, h - 3, h - 3), pixmap);
    // A name wider than its room (a custom filter's, a server's) ends with "…" at the pane's edge.
    const QRect textRect(QPoint(rect.left() + 2 * h + 2, rect.top() + 2), rect.bottomRight());
    const QString name = index.data(Qt::DisplayRole).toString();
    painter->drawText(textRect, Qt::AlignLeft,
                      painter->fontMetrics().elidedText(name, Qt::ElideRight, textRect.width()));
}

void FilterDelegate::paintGroupBar(QPainter* painter, const QRect& rect, bool expanded) const
{
    const QPalette palette = QApplication::palette();
    const QColor window = palette.color(QPalette::Current, QPalette::Window);
    const QColor dark = palette.color(QPalette::Current, QPalette::Dark);
    const int left = rect.left();
    const int top = rect.top();
    const int bottom = rect.bottom();

    // Without save and restore, the light pen set last would also colour the text that paint draws
    // afterwards.
    painter->save();
    painter->setPen(window);
    painter->setBrush(window);
    painter->drawRect(rect);

    QPolygon triangle;
    if (expanded) {
        // Centres the 4-pixel-high triangle: for top 0 and bottom 19, y is 8 and the tip lies at
        // 12. The closed one below is 8 high and starts at 6.
        const int y = top + (bottom - top - 3) / 2;
        triangle << QPoint(left + 3, y) << QPoint(left + 7, y + 4) << QPoint(left + 11, y);
    } else {
        const int y = top + (bottom - top - 7) / 2;
        triangle << QPoint(left + 3, y) << QPoint(left + 7, y + 4) << QPoint(left + 3, y + 8);
    }
    painter->setPen(dark);
    painter->setBrush(dark);
    painter->drawPolygon(triangle);

    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    // The light edges come after the dark ones, so the two corners they share end up light.
    painter->setPen(palette.color(QPalette::Current, QPalette::Light));
    painter->drawLine(rect.topLeft(), rect.bottomLeft());
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->restore();
}

QSize FilterDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int grow = index.parent().isValid() ? 1 : 2;
    return QItemDelegate::sizeHint(option, index) + QSize(grow, grow);
}

} // namespace Client09
