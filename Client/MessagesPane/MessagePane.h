#pragma once

#include "Client/Shell/ViewType.h"

#include <QWidget>

namespace Client09 {

class FilterPane;
class SearchWidget;

// The messages area of the main window, standing in until the pane shows the servers' log
// messages: an empty widget that follows the view changes of the signal hub.
class MessagePane : public QWidget
{
    Q_OBJECT

public:
    explicit MessagePane(QWidget* parent);

    void initViewMenuButton();
    void connectFilterPane(FilterPane* filterPane);
    void connectSearchWidget(SearchWidget* searchWidget);

public slots:
    void changeViewHandler(Client09::ViewType view);
};

} // namespace Client09
