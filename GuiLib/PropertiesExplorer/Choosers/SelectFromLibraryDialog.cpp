#include "GuiLib/PropertiesExplorer/Choosers/SelectFromLibraryDialog.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

SelectFromLibraryDialog::SelectFromLibraryDialog(QWidget* parent, const QString& title, const QString& labelText,
                                                 const QString& currentValue, const QStringList& items)
    : QDialog(parent)
    , m_list(new QListWidget(this))
    , m_descriptionLabel(Parts::wrappedLabel(labelText, this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(title);
    setSizeGripEnabled(true);

    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->addItems(items);
    // Without a current value the first item starts selected.
    const QString wanted = currentValue.isEmpty() ? items.value(0) : currentValue;
    const QList<QListWidgetItem*> matches = m_list->findItems(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!matches.isEmpty())
        m_list->setCurrentItem(matches.first());

    connect(m_list, &QListWidget::itemSelectionChanged, this, &SelectFromLibraryDialog::itemSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &SelectFromLibraryDialog::itemDoubleClicked);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_list);
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addLayout(Parts::rowAfterStretch({m_okButton, m_cancelButton}));

    itemSelectionChanged();
    Parts::setDefaultSize(this, QSize(320, 240));
    Parts::finishConstruction(this);
}

QString SelectFromLibraryDialog::selectedItem() const
{
    if (const QListWidgetItem* current = m_list->currentItem())
        return current->text();
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void SelectFromLibraryDialog::itemSelectionChanged()
{
    m_okButton->setEnabled(!m_list->selectedItems().isEmpty());
}

void SelectFromLibraryDialog::itemDoubleClicked(QListWidgetItem*)
{
    accept();
}

} // namespace GuiLib
