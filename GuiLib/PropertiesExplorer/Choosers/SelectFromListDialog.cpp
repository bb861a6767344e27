/*
 * Moves texts between an available list on the left and a chosen list on the right, whose order is
 * the result. Available items are hidden rather than removed when chosen, so a removal can show
 * them again in their old place. The two lists are the whole state: the slots change them,
 * showOutsideItems() then works out which outside values show on the left, and updateButtons()
 * sets the buttons from what is selected. Every text must be in the available list before
 * appendChosen() runs, because the look of the chosen entry is taken from there.
 */
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromListDialog.h"

#include "GuiLib/PropertiesExplorer/Choosers/OutsideLibrary.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

QList<QListWidgetItem*> itemsWithText(const QListWidget* list, const QString& text)
{
    // Hidden items are found too; without that, takeChosenRow could not bring an item back, nor
    // appendChosen recognise an outside value that is already chosen.
    return list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

SelectFromListDialog::SelectFromListDialog(QWidget* parent, const QString& title, const QString& labelText,
                                           const QStringList& chosen, const QStringList& available,
                                           bool repeatsAllowed, const QString& emptyReason)
    : QDialog(parent)
    , m_availableList(new QListWidget(this))
    , m_chosenList(new QListWidget(this))
    , m_addButton(new QPushButton(tr("Add >"), this))
    , m_removeButton(new QPushButton(tr("< Remove"), this))
    , m_removeAllButton(new QPushButton(tr("<< Remove All"), this))
    , m_descriptionLabel(Parts::wrappedLabel(labelText, this))
    , m_noteLabel(Parts::wrappedLabel(QString(), this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_repeatsAllowed(repeatsAllowed)
{
    setWindowTitle(title);
    setSizeGripEnabled(true);
    setUpLists();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_descriptionLabel);
    // listsRow() also makes the move buttons when repeats are allowed. It has to run before
    // updateButtons(), which uses them without a null check in that case.
    layout->addLayout(listsRow());
    layout->addWidget(m_noteLabel);
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addLayout(Parts::okCancelRow(this, m_okButton, m_cancelButton));
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    const QStringList outside = fillLists(chosen, available);
    showNote(available.isEmpty(), !outside.isEmpty(), emptyReason);

    Parts::setDefaultSize(this, QSize(512, 352));
    updateButtons();
    Parts::finishConstruction(this);
}

void SelectFromListDialog::setUpLists()
{
    m_availableList->setObjectName(QStringLiteral("availableList"));
    m_availableList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_availableList, &QListWidget::itemSelectionChanged, this, &SelectFromListDialog::updateButtons);
    connect(m_availableList, &QListWidget::itemDoubleClicked, this, &SelectFromListDialog::addClicked);
    m_chosenList->setObjectName(QStringLiteral("chosenList"));
    m_chosenList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_chosenList, &QListWidget::itemSelectionChanged, this, &SelectFromListDialog::updateButtons);
    connect(m_chosenList, &QListWidget::itemDoubleClicked, this, &SelectFromListDialog::removeClicked);
}

QStringList SelectFromListDialog::fillLists(const QStringList& chosen, const QStringList& available)
{
    // Chosen texts the library does not list head the available list, so that a removal can be
    // undone; they stay hidden while chosen.
    QStringList outside;
    for (const QString& text : chosen) {
        // Each outside text is listed once, however often it is chosen. With chosen {X, A, X} and
        // available {A, B}, outside is {X}: the left list becomes X, A, B and the right one X, A,
        // X.
        if (!available.contains(text) && !outside.contains(text))
            outside << text;
    }
    for (const QString& text : std::as_const(outside))
        m_availableList->addItem(OutsideLibrary::newItem(text));
    m_availableList->addItems(available);
    // Runs after both loads of the available list, since appendChosen looks each text up there to
    // decide on italics.
    for (const QString& text : chosen)
        appendChosen(text);
    if (!m_repeatsAllowed) {
        for (const QString& text : chosen) {
            const QList<QListWidgetItem*> matches = itemsWithText(m_availableList, text);
            if (!matches.isEmpty())
                matches.first()->setHidden(true);
        }
    }
    // Needed with repeats as well: the block above is skipped then, yet an outside value that is
    // chosen must still be hidden on the left.
    showOutsideItems();
    return outside;
}

void SelectFromListDialog::showNote(bool libraryEmpty, bool outsideShown, const QString& emptyReason)
{
    // Both sentences can apply at once: with an empty library and a chosen value X, the reason for
    // the empty list comes first and the meaning of the italics second.
    QStringList notes;
    if (libraryEmpty)
        notes << OutsideLibrary::emptyLibraryNote(emptyReason);
    if (outsideShown)
        notes << tr("Values in italics are not in the library; removed, they go back to the top of the list on the "
                    "left.");
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    m_noteLabel->setText(notes.join(QLatin1Char(' ')));
    m_noteLabel->setVisible(!notes.isEmpty());
}

QHBoxLayout* SelectFromListDialog::listsRow()
{
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeAllButton->setObjectName(QStringLiteral("removeAllButton"));
    connect(m_addButton, &QPushButton::clicked, this, &SelectFromListDialog::addClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &SelectFromListDialog::removeClicked);
    connect(m_removeAllButton, &QPushButton::clicked, this, &SelectFromListDialog::removeAllClicked);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->addWidget(m_addButton);
    buttonColumn->addWidget(m_removeButton);
    buttonColumn->addWidget(m_removeAllButton);
    // Order matters to the caller only where repeats are allowed, so elsewhere both pointers stay
    // null and updateButtons tests the same flag before using them.
    if (m_repeatsAllowed) {
        m_moveUpButton = new QPushButton(tr("Move Up"), this);
        m_moveDownButton = new QPushButton(tr("Move Down"), this);
        connect(m_moveUpButton, &QPushButton::clicked, this, &SelectFromListDialog::moveClicked);
        connect(m_moveDownButton, &QPushButton::clicked, this, &SelectFromListDialog::moveClicked);
        buttonColumn->addWidget(m_moveUpButton);
        buttonColumn->addWidget(m_moveDownButton);
    }
    buttonColumn->addStretch();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_availableList);
    row->addLayout(buttonColumn);
    row->addWidget(m_chosenList);
    return row;
}

QStringList SelectFromListDialog::selectedItems() const
{
    QStringList texts;
    for (int row = 0; row < m_chosenList->count(); ++row)
        texts << m_chosenList->item(row)->text();
    return texts;
}

void SelectFromListDialog::addClicked()
{
    // A copy of the selection, so deselecting items inside the loop does not disturb the
    // iteration.
    const QList<QListWidgetItem*> selected = m_availableList->selectedItems();
    for (QListWidgetItem* item : selected) {
        appendChosen(item->text());
        // With repeats a library item stays visible to be added again, but an outside value hides
        // after one addition in either mode, as showOutsideItems would have it.
        if (!m_repeatsAllowed || OutsideLibrary::isOutside(item)) {
            item->setHidden(true);
            // Hiding an item does not deselect it. Left selected, it would keep the Add button
            // enabled and could be added a second time unseen.
            item->setSelected(false);
        }
    }
    updateButtons();
}

void SelectFromListDialog::removeClicked()
{
    const QList<QListWidgetItem*> selected = m_chosenList->selectedItems();
    for (QListWidgetItem* entry : selected)
        takeChosenRow(m_chosenList->row(entry));
    // Must follow the removal, as it looks at the entries that remain. If X was chosen twice and
    // one is removed, X stays hidden on the left until the other goes too.
    showOutsideItems();
    updateButtons();
}

void SelectFromListDialog::removeAllClicked()
{
    // Every pass takes one row away, so row 0 is the next entry until the list is empty.
    while (m_chosenList->count() > 0)
        takeChosenRow(0);
    showOutsideItems();
    updateButtons();
}

void SelectFromListDialog::moveClicked()
{
    const QList<QListWidgetItem*> selected = m_chosenList->selectedItems();
    if (selected.isEmpty())
        return;
    // sender() is the clicked button, so this slot depends on being called through a signal; a
    // sender other than "Move Up" counts as a move down.
    const int step = sender() == m_moveUpButton ? -1 : 1;
    const int row = m_chosenList->row(selected.first());
    const int target = row + step;
    // The ends do not wrap: of three entries, row 0 moved up gives -1 and row 2 moved down gives
    // 3, and both leave the list as it is.
    if (target < 0 || target >= m_chosenList->count())
        return;
    // takeItem hands the item over without deleting it, and target is right for the shortened list
    // too: in A, B, C, moving A down leaves B, C, and inserting at 1 gives B, A, C.
    QListWidgetItem* moved = m_chosenList->takeItem(row);
    m_chosenList->insertItem(target, moved);
    // Taking the current row can make the view select a neighbour. Clearing first leaves just the
    // moved entry selected, so repeated clicks keep moving the same one.
    m_chosenList->clearSelection();
    moved->setSelected(true);
    m_chosenList->setCurrentItem(moved);
    updateButtons();
}

void SelectFromListDialog::updateButtons()
{
    m_addButton->setEnabled(!m_availableList->selectedItems().isEmpty());
    const QList<QListWidgetItem*> chosenSelected = m_chosenList->selectedItems();
    m_removeButton->setEnabled(!chosenSelected.isEmpty());
    m_removeAllButton->setEnabled(m_chosenList->count() > 0);
    if (m_repeatsAllowed) {
        // Row -1 stands for no selected entry and fails both tests below. With three entries, row
        // 0 can only go down, row 1 both ways and row 2 only up.
        const int row = chosenSelected.size() == 1 ? m_chosenList->row(chosenSelected.first()) : -1;
        m_moveUpButton->setEnabled(row > 0);
        m_moveDownButton->setEnabled(row >= 0 && row < m_chosenList->count() - 1);
    }
    if (m_chosenList->count() > 0)
        m_okButton->setFocus(Qt::OtherFocusReason);
}

// An entry of a text outside the library looks like its item on the left.
void SelectFromListDialog::appendChosen(const QString& text)
{
    const QList<QListWidgetItem*> matches = itemsWithText(m_availableList, text);
    // Outside items are added only for texts the library lacks, so all matches of one text are of
    // the same kind and the first can speak for them.
    const bool outside = !matches.isEmpty() && OutsideLibrary::isOutside(matches.first());
    m_chosenList->addItem(outside ? OutsideLibrary::newItem(text) : new QListWidgetItem(text));
}

void SelectFromListDialog::showOutsideItems()
{
    for (int row = 0; row < m_availableList->count(); ++row) {
        QListWidgetItem* item = m_availableList->item(row);
        // Only outside items are touched; whether a library item shows is left to addClicked,
        // fillLists and takeChosenRow.
        if (OutsideLibrary::isOutside(item))
            item->setHidden(!itemsWithText(m_chosenList, item->text()).isEmpty());
    }
}

void SelectFromListDialog::takeChosenRow(int row)
{
    QListWidgetItem* entry = m_chosenList->takeItem(row);
    if (!m_repeatsAllowed) {
        // Shown again only when it is clear which item the entry hid.
        const QList<QListWidgetItem*> matches = itemsWithText(m_availableList, entry->text());
        if (matches.size() == 1)
            matches.first()->setHidden(false);
    }
    // takeItem gave up the list's ownership, so the entry is deleted here, after its text has been
    // used for the search.
    delete entry;
}

} // namespace GuiLib
