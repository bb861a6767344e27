/*
 * Fills a single-choice list, picks its starting item and keeps OK in step with the selection. The
 * constructor looks for the item that holds the current value and adds a marked one at the top
 * when there is none. OK and a double click both end in accept(); the caller then reads
 * selectedItem(), which looks at the list itself, so no separate copy of the choice has to be kept
 * in step.
 */
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromLibraryDialog.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/PropertiesExplorer/Choosers/OutsideLibrary.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

SelectFromLibraryDialog::SelectFromLibraryDialog(QWidget* parent, const QString& title, const QString& labelText,
                                                 const QString& currentValue, const QStringList& items,
                                                 const QString& emptyReason, Start start)
    : QDialog(parent)
    , m_list(new QListWidget(this))
    , m_descriptionLabel(Parts::wrappedLabel(labelText, this))
    , m_noteLabel(Parts::wrappedLabel(QString(), this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(title);
    setSizeGripEnabled(true);

    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->addItems(items);
    // Without a current value the first item starts selected, unless nothing is to be chosen yet.
    const bool nothingChosen = start == Start::NothingChosen && currentValue.isEmpty();
    // items.value(0) is an empty string for an empty list, so the search below then finds nothing
    // and no item starts selected. With items {A, B} and no current value, A is wanted.
    const QString wanted = currentValue.isEmpty() ? items.value(0) : currentValue;
    QList<QListWidgetItem*> matches = nothingChosen
        ? QList<QListWidgetItem*>()
        : m_list->findItems(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QStringList notes;
    if (items.isEmpty())
        notes << OutsideLibrary::emptyLibraryNote(emptyReason);
    if (matches.isEmpty() && !currentValue.isEmpty()) {
        // A value the library no longer lists (or a library that is not there) must not be lost
        // on OK: it stays choosable, set apart from the library's items.
        QListWidgetItem* kept = OutsideLibrary::newItem(currentValue);
        // The list takes ownership of the item. It goes in after addItems, so row 0 puts it above
        // the library's items.
        m_list->insertItem(0, kept);
        matches = {kept};
        notes << (items.isEmpty() ? tr("The current value stays choosable.")
                                  : tr("The current value is not in the library; it stays choosable at the top."));
    }
    if (!matches.isEmpty())
        m_list->setCurrentItem(matches.first());
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    m_noteLabel->setText(notes.join(QLatin1Char(' ')));
    m_noteLabel->setVisible(!notes.isEmpty());

    connect(m_list, &QListWidget::itemSelectionChanged, this, &SelectFromLibraryDialog::itemSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &SelectFromLibraryDialog::itemDoubleClicked);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_list);
    layout->addWidget(m_noteLabel);
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addLayout(Parts::okCancelRow(this, m_okButton, m_cancelButton));

    // The starting item was selected before the signal was connected, so OK's first state has to
    // be set by hand.
    itemSelectionChanged();
    Parts::setDefaultSize(this, QSize(320, 240));
    Parts::finishConstruction(this);
}

QString SelectFromLibraryDialog::selectedItem() const
{
    if (const QListWidgetItem* current = m_list->currentItem(); current && current->isSelected())
        return current->text();
    // Reached when the current item is missing or not selected; with single selection this list
    // holds at most one item.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void SelectFromLibraryDialog::itemSelectionChanged()
{
    ReasonNote::of(m_okButton)->setOffWithoutNote(m_list->selectedItems().isEmpty());
}

// QListWidget sends this signal only for an item, not for the empty area under the last one, so
// accepting needs no check for an item here.
void SelectFromLibraryDialog::itemDoubleClicked(QListWidgetItem*)
{
    accept();
}

} // namespace GuiLib
