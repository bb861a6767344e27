#pragma once

#include <QString>
#include <QTableWidget>

namespace GuiLib {

class AccountsLineEdit;

// The table of the e-mail accounts dialog: two columns, "User name (login)" and "Password", each
// cell an AccountsLineEdit (the password masked), rows 20 pixels high. The current row is the row
// of the cell editor that last had the focus, -1 for none.
class AccountsTableView : public QTableWidget
{
    Q_OBJECT

public:
    explicit AccountsTableView(QWidget* parent = nullptr);

    // Appends a row and returns its index.
    int appendAccount(const QString& userName, const QString& password);
    AccountsLineEdit* userNameEditor(int row) const;
    AccountsLineEdit* passwordEditor(int row) const;

    // The row of the cell editor that has, or last had, the table's focus; -1 for none.
    int focusedRow() const;
    int currentAccountRow() const { return m_currentRow; }
    void setCurrentAccountRow(int row) { m_currentRow = row; }

    // Called by a cell editor that takes the focus: its row becomes current, updateButtons() follows.
    void editorFocused();

signals:
    void updateButtons();

private:
    int m_currentRow = -1;
};

} // namespace GuiLib
