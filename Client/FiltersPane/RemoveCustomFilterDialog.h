#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class ReasonNote;

namespace Client09 {

class CustomFilterDialogTool;

// Lists the custom filters by name, in id order, for the user to pick those to remove. It removes
// nothing itself: after acceptance the filters pane reads selectedIds(). Remove ("RemoveButton")
// stays off while no filter is chosen, the note "RemoveReason" beside it saying why.
class RemoveCustomFilterDialog : public QDialog
{
    Q_OBJECT

public:
    RemoveCustomFilterDialog(QWidget* parent, CustomFilterDialogTool* tool);

    // Appends the id of every selected filter, in selection order.
    void selectedIds(QStringList& ids) const;

    QListWidget* filterList() const { return m_list; }

private:
    void updateRemoveState();

    QListWidget* m_list;
    ReasonNote* m_removeReason;
};

} // namespace Client09
