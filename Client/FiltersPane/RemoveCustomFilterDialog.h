#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace Client09 {

class CustomFilterDialogTool;

// Lists the custom filters by name, in id order, for the user to pick those to remove. It removes
// nothing itself: after acceptance the filters pane reads selectedIds().
class RemoveCustomFilterDialog : public QDialog
{
    Q_OBJECT

public:
    RemoveCustomFilterDialog(QWidget* parent, CustomFilterDialogTool* tool);

    // Appends the id of every selected filter, in selection order.
    void selectedIds(QStringList& ids) const;

    QListWidget* filterList() const { return m_list; }

private:
    QListWidget* m_list;
};

} // namespace Client09
