#pragma once

#include <QTableView>

namespace Client09 {

class JobsTableHeader;

// The jobs as a flat table through the table proxy, with the jobs header (JobsTableHeader). Whole
// rows are selected; a click below the last row clears the selection; Ctrl+C copies the current
// cell. A view without rows tells why (JobFilterModel::emptyViewText). The header's state is saved
// when the view goes. Main thread.
class JobsTableView : public QTableView
{
    Q_OBJECT

public:
    explicit JobsTableView(QWidget* parent = nullptr);
    ~JobsTableView() override;

    // Sets the model (the jobs pane passes a JobTableFilterModel), sets up the header's columns and
    // menus, and has the header follow the proxy's refreshes.
    void setJobsModel(QAbstractItemModel* model);
    JobsTableHeader* jobsHeader() const { return m_header; }

signals:
    // A double click: process the selected jobs.
    void processJobs(bool);

public slots:
    void setWrapAround(bool wrap);
    void copyText();
    void copyThisField();
    void resetColOrder();
    // Rows grow to fit their texts wrapped, or all go back to the default height with one line each.
    void wrapAroundChange();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    JobsTableHeader* m_header;
    bool m_wrapAround = false;
};

} // namespace Client09
