#pragma once

#include <QLineEdit>
#include <QPointer>

namespace GuiLib {

class AccountsTableView;

// A cell editor of the accounts table. Taking the focus makes its row the table's current row.
class AccountsLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    // The table is the parent given here when it is an AccountsTableView; with another parent the
    // editor is a plain line edit.
    explicit AccountsLineEdit(QWidget* parent = nullptr);
    AccountsLineEdit(const QString& text, QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<AccountsTableView> m_table;
};

} // namespace GuiLib
