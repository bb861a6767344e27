#pragma once

#include <QHeaderView>
#include <QList>
#include <QStringList>

class QAction;
class QMenu;

namespace Client09 {

// The column header of the job table and of the grouped jobs tree. Its context menu resets the
// column order and chooses the shown columns ("Show Columns") and the grouping columns ("Group by
// Columns"); "Job Name" can be neither hidden nor grouped. The choices live in the user's settings
// under the untranslated column names (see the key functions below); the header's own state (order,
// widths, sort indicator) is saved by the view when it goes and restored when the columns are set up.
// The columns are as wide as their texts (ColumnFit) until the user sets a width, which is kept from
// then on, across sessions too.
//
// The view calls setupColumns once its model is set, then buildMenus. Main thread.
class JobsBaseHeader : public QHeaderView
{
    Q_OBJECT

public:
    JobsBaseHeader(Qt::Orientation orientation, QWidget* view);

    // Settings keys.
    static QString headerStateKey();
    // Whether the saved widths are the user's (not a fitting's).
    static QString widthsSetByUserKey();
    static QString shownColumnKey(const QString& columnKey);
    static QString groupColumnKey(const QString& columnKey);
    static QString groupModeKey();
    // Whether a column is shown by default (and when its setting is missing).
    static bool shownByDefault(const QString& columnKey);
    // The column's "Show Columns" setting.
    static bool isColumnShown(const QString& columnKey);

    // Makes the menu actions for the model's columns, then restores the saved state.
    virtual void setupColumns(QAbstractItemModel* model);
    void buildMenus();
    void saveHeaderState() const;
    // Every column back to its model place, sized to its contents; hidden columns stay hidden.
    void resetColumnOrder();
    // The saved state (a state that does not restore leaves the header as it was), then the shown
    // columns, then the sort of the indicator.
    void restoreHeaderState();

    const QList<QAction*>& columnActions() const { return m_columnActions; }
    const QList<QAction*>& groupByActions() const { return m_groupByActions; }
    QAction* resetAction() const { return m_resetAction; }
    QMenu* contextMenu() const { return m_menu; }
    const QStringList& columnKeys() const { return m_columnKeys; }

signals:
    // Show the grouped view (true) or the table (false).
    void ChangeView(bool grouped);
    // The user picked a grouping column in the table's header.
    void ClickGroupBy(int column);

public slots:
    // Hides the sections whose column action is unchecked, shows the others.
    void UpdateSectionsVisibility();

protected slots:
    virtual void ShowGroupByMenuClick() = 0;
    void ShowColumnClick();
    void ResetColOrderClick();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    // Sorts the view by the sort indicator.
    virtual void applySort() = 0;
    virtual void resizeColumn(int section) = 0;
    void repaintView() const;

private:
    QMenu* m_menu;
    QMenu* m_showColumnsMenu;
    QMenu* m_groupByMenu;
    QList<QAction*> m_columnActions;
    QList<QAction*> m_groupByActions;
    QAction* m_resetAction = nullptr;
    QStringList m_columnKeys;
    QWidget* m_view;
};

} // namespace Client09
