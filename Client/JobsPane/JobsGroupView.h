#pragma once

#include <QHash>
#include <QString>
#include <QTreeView>

namespace Client09 {

class JobsGroupHeader;

// The jobs grouped by columns, through the grouped proxy, with the grouping header
// (JobsGroupHeader). Group rows are painted as bands from their indentation to the right edge,
// showing their key ("Status:Alert"; its start and "…" where the view is narrower); a click on a
// group row spans its text over the row and folds or unfolds it. Groups open when rows arrive in
// them and after a regrouping, unless the user closed them: a group the user opened or closed
// stays so while the search or the filters hide it and bring it back (kept by its path of keys for
// the life of the view). Ctrl+C copies the current cell; a view without rows tells why. The
// header's state is saved when the view goes. Main thread.
class JobsGroupView : public QTreeView
{
    Q_OBJECT

public:
    explicit JobsGroupView(QWidget* parent = nullptr);
    ~JobsGroupView() override;

    // Sets the model (the jobs pane passes a JobGroupFilterModel), sets up the header's columns and
    // menus, and has the header follow the proxy's refreshes.
    void setJobsModel(QAbstractItemModel* model);
    JobsGroupHeader* jobsHeader() const { return m_header; }

    void reset() override;

signals:
    // A double click: process the selected jobs.
    void ProcessJobs(bool);

public slots:
    void copyText();
    void copyThisField();
    void resetColOrder();

protected slots:
    void Click(const QModelIndex& index);
    void rowsInserted(const QModelIndex& parent, int first, int last) override;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The keys from the top group down to the group row, which name it across refilterings.
    static QString groupPath(const QModelIndex& index);
    void noteGroupState(const QModelIndex& index, bool expanded);
    // Opens or closes the group rows under the parent, all the way down, as they were left.
    void restoreGroupStates(const QModelIndex& parent);
    bool isOpen(const QModelIndex& group) const;

    JobsGroupHeader* m_header;
    QHash<QString, bool> m_groupStates;
};

} // namespace Client09
