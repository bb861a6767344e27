#pragma once

#include "ClientLib/Sources/JobInfo09.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;

namespace Client09 {

// The "Route to " chooser of the processing dialog: the outgoing connections (push connections)
// of the job shown. A check point that allows several outputs gets a check list (one connection
// alone comes checked), any other a drop-down with a single choice (chosen only when there is one
// connection). It tells whether something is chosen and gives the chosen connections' names; the
// dialog maps the names to each job's own connection ids. Main thread only.
//
// Object names: the layout "PushJobLayout"; the list "RouteList", the drop-down "RouteChoice".
class PushJobWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PushJobWidget(QWidget* parent = nullptr);

    // Fills the chooser with the job's connections, replacing what it showed.
    void setJob(const JobInfo09& job);
    // The names of the chosen connections in the job's order; empty when nothing is chosen.
    QStringList selectedConnections() const;
    bool hasSelection() const { return m_hasSelection; }

signals:
    // Whether at least one connection is chosen; emitted at every change of the choice.
    void connectionsChanged(bool selected);

public slots:
    void listItemChanged(QListWidgetItem* item);
    void comboItemChanged(int index);

private:
    void fillList();
    void fillCombo();
    bool listHasCheckedItem() const;
    void setHasSelection(bool selected);

    JobInfo09 m_job;
    QListWidget* m_list;
    QComboBox* m_combo;
    QStackedWidget* m_pages;
    QLabel* m_caption;
    QLabel* m_icon;
    bool m_hasSelection = false;
};

} // namespace Client09
