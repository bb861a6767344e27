#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace GuiLib {

class AccountsTableView;

// Edits a list of mail accounts, one row each: a user name (login) and its password, masked.
// An account entry is the user name, ";" and the password; an entry without ";" is a user name
// with an empty password, and anything after a second ";" is not shown. Entries that hold neither
// a user name nor a password show no row. A ";" typed into a cell cannot be stored (the entry
// would split at the next reading): the cell turns red and OK stays disabled until it is gone.
// Rows are added, removed and moved with the buttons, which follow the row that has the focus.
// Nothing is logged. Run it with exec() and read accounts() after an accepted run. Main thread only.
class EmailAccountsDialog : public QDialog
{
    Q_OBJECT

public:
    EmailAccountsDialog(QWidget* parent, const QString& title, const QString& labelText, const QStringList& accounts);

    // One entry per row, in row order; rows with neither a user name nor a password are left out.
    QStringList accounts() const;

protected slots:
    void addClicked();
    void removeClicked();
    void moveDownClicked();
    void moveUpClicked();
    void updateDialog();

private:
    void appendAccount(const QString& userName, const QString& password);
    void swapWithRow(int step);
    void focusUserName(int row);
    // Marks every cell holding ";" and returns whether one does.
    bool markUnstorableCells();
    static QString unstorableCellReason();

    QLabel* m_label;
    AccountsTableView* m_table;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_moveUpButton;
    QPushButton* m_moveDownButton;
};

} // namespace GuiLib
