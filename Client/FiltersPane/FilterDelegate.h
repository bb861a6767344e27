#pragma once

#include <QItemDelegate>

class QTreeView;

namespace Client09 {

// Paints the filters tree: groups as raised bars with a triangle that shows whether they are open,
// a selected item over a gradient of the highlight colour, then every row's icon and text (whole,
// or its start and "…" where the row is narrower).
class FilterDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // The tree tells whether a group is expanded; it owns the delegate.
    explicit FilterDelegate(QTreeView* tree);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintGroupBar(QPainter* painter, const QRect& rect, bool expanded) const;

    QTreeView* m_tree;
};

} // namespace Client09
