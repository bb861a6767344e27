#include "Client/FiltersPane/RemoveCustomFilterDialog.h"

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
        auto* item = new QListWidgetItem(tool->filterName(id), m_list);
        item->setData(Qt::UserRole, id);
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Remove"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* buttonLine = new QHBoxLayout;
    buttonLine->addStretch(1);
    buttonLine->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttonLine);
}

void RemoveCustomFilterDialog::selectedIds(QStringList& ids) const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    for (const QListWidgetItem* item : selected)
        ids.append(item->data(Qt::UserRole).toString());
}

} // namespace Client09
