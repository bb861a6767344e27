/*
 * Shows the custom filters in a list and lets the user mark several for removal. The constructor
 * fills the list from the tool and stores each filter's id with its row, so the tool is not needed
 * afterwards. Each selection change runs updateRemoveState(), which sets or clears the reason
 * shown beside Remove. The dialog's owner reads the choice through selectedIds() once the dialog
 * is accepted.
 */
#include "Client/FiltersPane/RemoveCustomFilterDialog.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "Client/FiltersPane/CustomFilterDialogTool.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Client09 {

RemoveCustomFilterDialog::RemoveCustomFilterDialog(QWidget* parent, CustomFilterDialogTool* tool)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(tr("Remove Custom Filter"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const QString& id : tool->filterIds()) {
        // Passing m_list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(tool->filterName(id), m_list);
        // The row shows only the name, so selectedIds() gets the id back from this role.
        item->setData(Qt::UserRole, id);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* remove = buttons->addButton(tr("Remove"), QDialogButtonBox::AcceptRole);
    remove->setObjectName(QStringLiteral("RemoveButton"));
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Remove with nothing chosen would close the dialog and remove nothing.
    m_removeReason = new ReasonNote(remove, this);
    m_removeReason->setObjectName(QStringLiteral("RemoveReason"));
    connect(m_list, &QListWidget::itemSelectionChanged, this, &RemoveCustomFilterDialog::updateRemoveState);
    // The signal reports changes only, so the state before the first click is set here, after the
    // note exists.
    updateRemoveState();

    // The note takes the room beside the buttons while it shows; the stretch while it does not.
    auto* buttonLine = new QHBoxLayout;
    buttonLine->addStretch();
    buttonLine->addWidget(m_removeReason, 1);
    buttonLine->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttonLine);
}

void RemoveCustomFilterDialog::updateRemoveState()
{
    // An empty list also has no selection, so it is tested first to give the more fitting reason.
    if (m_list->count() == 0)
        m_removeReason->setReason(tr("There is no custom filter to remove."));
    else if (m_list->selectedItems().isEmpty())
        m_removeReason->setReason(tr("Choose the filters to remove."));
    else
        m_removeReason->setReason(QString());
}

void RemoveCustomFilterDialog::selectedIds(QStringList& ids) const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    for (const QListWidgetItem* item : selected)
        ids.append(item->data(Qt::UserRole).toString());
}

} // namespace Client09
