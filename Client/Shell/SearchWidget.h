#pragma once

#include "BasicQtGui/Search/SearchWidgetBase.h"
#include "Client/Shell/ViewType.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace Client09 {

// The search box of the main window, shared by the jobs view and the messages view. Its menu chooses
// the fields of the current view the search applies to (remembered under "Workspace/SearchFields");
// each view keeps its own search text, which comes back when the view is shown again. Main thread.
class SearchWidget : public SearchWidgetBase
{
    Q_OBJECT

public:
    // Menu field ids: 0 and 1 belong to the jobs view, 2 to 6 to the messages view.
    enum Field {
        JobNameField = 0,
        JobCardField = 1,
        MessageField = 2,
        MessageJobNameField = 3,
        ModuleField = 4,
        FlowField = 5,
        FlowElementField = 6
    };

    SearchWidget(QWidget* parent, int width);

    // The terms to search for in the view: the text shown when it is the current view, else the
    // text last typed there.
    QStringList searchTerms(ViewType view) const;
    ViewType currentView() const { return m_currentView; }

public slots:
    void changeView(Client09::ViewType view);
    void saveState();

private:
    void addFields();
    void restoreState();

    ViewType m_currentView = JobsView;
    QMap<ViewType, QString> m_viewTexts;
};

} // namespace Client09
