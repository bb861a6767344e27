#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;

namespace GuiLib {

// Builds an ordered selection from a list of available texts (the file-type and library-list
// choosers). Without repeats every chosen entry hides one available item of the same text, which
// comes back when the entry is removed; with repeats an item can be added again and again, and
// "Move Up"/"Move Down" reorder the chosen entries (without repeats those buttons do not exist).
// A chosen text the available list does not hold stays choosable: it shows in italics, and at the
// top of the available list, in italics, while no chosen entry holds it, so that its removal can be
// undone before OK. A note under the lists ("noteLabel", plain text) says why the available list is
// empty (`emptyReason`, else that the library offers nothing) and what the italics mean; it is
// hidden when there is neither to say.
// Object names (for style sheets and tests): "availableList", "chosenList", "addButton",
// "removeButton", "removeAllButton".
// Run it with exec() and read selectedItems() after an accepted run. Main thread only.
class SelectFromListDialog : public QDialog
{
    Q_OBJECT

public:
    SelectFromListDialog(QWidget* parent, const QString& title, const QString& labelText, const QStringList& chosen,
                         const QStringList& available, bool repeatsAllowed, const QString& emptyReason = QString());

    // The chosen entries, top to bottom.
    QStringList selectedItems() const;

protected slots:
    void addClicked();
    void removeClicked();
    void removeAllClicked();
    // "Move Up" or "Move Down", by the button that sent it.
    void moveClicked();
    void updateButtons();

private:
    // The parts the constructor builds, in its order.
    void setUpLists();
    // The available list, the column of buttons between the lists, and the chosen list.
    QHBoxLayout* listsRow();
    // Fills both lists; answers the chosen texts the library does not hold.
    QStringList fillLists(const QStringList& chosen, const QStringList& available);
    void showNote(bool libraryEmpty, bool outsideShown, const QString& emptyReason);

    void takeChosenRow(int row);
    void appendChosen(const QString& text);
    // An available item of a text outside the library shows while no chosen entry holds its text.
    void showOutsideItems();

    QListWidget* m_availableList;
    QListWidget* m_chosenList;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_removeAllButton;
    // Null without repeats.
    QPushButton* m_moveUpButton = nullptr;
    QPushButton* m_moveDownButton = nullptr;
    QLabel* m_descriptionLabel;
    QLabel* m_noteLabel;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    bool m_repeatsAllowed;
};

} // namespace GuiLib
