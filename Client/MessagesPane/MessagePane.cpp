#include "Client/MessagesPane/MessagePane.h"

#include "Client/Shell/Messanger.h"

namespace Client09 {

MessagePane::MessagePane(QWidget* parent)
    : QWidget(parent)
{
    connect(Messanger::instance(), &Messanger::changeView, this, &MessagePane::changeViewHandler);
}

// Until the pane shows log messages it has no toolset entries, filters or search to follow.

void MessagePane::initViewMenuButton() {}
void MessagePane::connectFilterPane(FilterPane*) {}
void MessagePane::connectSearchWidget(SearchWidget*) {}
void MessagePane::changeViewHandler(ViewType) {}

} // namespace Client09
