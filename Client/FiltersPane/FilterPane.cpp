#include "Client/FiltersPane/FilterPane.h"

#include "Client/Shell/Messanger.h"

namespace Client09 {

FilterPane::FilterPane(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    const Messanger* hub = Messanger::instance();
    connect(hub, &Messanger::changeView, this, &FilterPane::changeView);
    connect(this, &QTreeWidget::itemSelectionChanged, hub, &Messanger::updateFilter);
    connect(this, &FilterPane::fontSize, hub, &Messanger::fontSize);
}

// Until the pane holds its filters there is nothing to show, rebuild or edit.

void FilterPane::changeView(ViewType) {}
void FilterPane::refreshServerFilters() {}
void FilterPane::showNewCustomFilterDialog() {}
void FilterPane::showRemoveCustomFilterDialog() {}

} // namespace Client09
