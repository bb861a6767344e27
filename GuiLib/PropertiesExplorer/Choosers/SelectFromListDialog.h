#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace GuiLib {

// Builds an ordered selection from a list of available texts (the file-type and library-list
// choosers). Without repeats every chosen entry hides one available item of the same text, which
// comes back when the entry is removed; with repeats an item can be added again and again, and
// "Move Up"/"Move Down" reorder the chosen entries (without repeats those buttons do not exist).
// Object names (for style sheets and tests): "availableList", "chosenList".
// Run it with exec() and read selectedItems() after an accepted run. Main thread only.
class SelectFromListDialog : public QDialog
{
    Q_OBJECT

public:
    SelectFromListDialog(QWidget* parent, const QString& title, const QString& labelText, const QStringList& chosen,
                         const QStringList& available, bool repeatsAllowed);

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
    void takeChosenRow(int row);

    QListWidget* m_availableList;
    QListWidget* m_chosenList;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_removeAllButton;
    // Null without repeats.
    QPushButton* m_moveUpButton = nullptr;
    QPushButton* m_moveDownButton = nullptr;
    QLabel* m_descriptionLabel;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    bool m_repeatsAllowed;
};

} // namespace GuiLib
