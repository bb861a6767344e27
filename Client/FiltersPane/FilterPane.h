#pragma once

#include "Client/Shell/ViewType.h"

#include <QTreeWidget>

namespace Client09 {

// The filters tree in the main window's "Filters" dock, standing in until the pane holds its
// filters: an empty tree that takes part in the signal hub as the pane does (its selection
// changes and font size go out, the view changes come in).
class FilterPane : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FilterPane(QWidget* parent);

signals:
    void fontSize(int size);

public slots:
    void changeView(Client09::ViewType view);
    void refreshServerFilters();
    void showNewCustomFilterDialog();
    void showRemoveCustomFilterDialog();
};

} // namespace Client09
