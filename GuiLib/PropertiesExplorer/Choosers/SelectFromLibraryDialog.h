#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace GuiLib {

// Picks one item of a list (the library and file-type choosers). The item equal to the current
// value (exactly) starts selected, or the first item when there is no current value, or none at all
// when it starts with nothing chosen (a secret's chooser); OK is enabled while an item is selected,
// and a double click on an item accepts at once.
// A current value the list does not hold stays choosable: it stands first, in italics, and starts
// selected, so OK keeps it. A note under the list ("noteLabel", plain text) says why the list is
// empty (`emptyReason`, else that the library offers nothing) or that the current value is not in
// the library; it is hidden otherwise.
// Run it with exec() and read selectedItem() after an accepted run. Main thread only.
class SelectFromLibraryDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Start { OnTheValue, NothingChosen };

    SelectFromLibraryDialog(QWidget* parent, const QString& title, const QString& labelText,
                            const QString& currentValue, const QStringList& items,
                            const QString& emptyReason = QString(), Start start = Start::OnTheValue);

    // The item chosen: the current item's text while it is selected, else the first selected item's,
    // else empty (what OK gives; an item the list made current without selecting it is no choice).
    QString selectedItem() const;

protected slots:
    void itemSelectionChanged();
    void itemDoubleClicked(QListWidgetItem* item);

private:
    QListWidget* m_list;
    QLabel* m_descriptionLabel;
    QLabel* m_noteLabel;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace GuiLib
