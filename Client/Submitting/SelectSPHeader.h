#pragma once

#include <QHeaderView>
#include <QList>

class QAction;
class QMenu;
class QStandardItemModel;
class QTableView;

namespace Client09 {

// The horizontal header of the submit point chooser's table. Its context menu shows and hides
// columns ("Show Columns", one checkable entry per column, and "Reset Hidden Columns") and puts the
// columns back in their order ("Reset Ordering"). The "Icon" column (0) can neither be hidden nor
// leave the first place: a column dragged before it sends it back. Entry i of actions() belongs to
// logical column i.
class SelectSPHeader : public QHeaderView
{
    Q_OBJECT

public:
    SelectSPHeader(Qt::Orientation orientation, QTableView* table, QStandardItemModel* model);

    const QList<QAction*>& actions() const { return m_columnActions; }
    QMenu* contextMenu() const { return m_contextMenu; }

public slots:
    void resetColOrder();
    void showColumnClick();
    void resetHiddenColumns();
    void checkIconFirst(int logicalIndex, int oldVisualIndex, int newVisualIndex);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTableView* m_table;
    QMenu* m_contextMenu;
    QList<QAction*> m_columnActions;
};

} // namespace Client09
