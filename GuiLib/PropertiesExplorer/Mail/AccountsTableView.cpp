#include "GuiLib/PropertiesExplorer/Mail/AccountsTableView.h"

#include "BasicQtGui/Widgets/SecretField.h"
#include "GuiLib/PropertiesExplorer/Mail/AccountsLineEdit.h"

#include <QHeaderView>

namespace GuiLib {

namespace {

constexpr int kRowHeight = 20;

} // namespace

AccountsTableView::AccountsTableView(QWidget* parent)
    : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({tr("User name (login)"), tr("Password")});
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
}

int AccountsTableView::appendAccount(const QString& userName, const QString& password)
{
    const int row = rowCount();
    insertRow(row);
    setRowHeight(row, kRowHeight);
    auto* user = new AccountsLineEdit(userName, this);
    auto* secret = new AccountsLineEdit(password, this);
    SecretField::guard(secret);
    for (AccountsLineEdit* editor : {user, secret})
        editor->setMaximumHeight(kRowHeight);
    setCellWidget(row, 0, user);
    setCellWidget(row, 1, secret);
    return row;
}

AccountsLineEdit* AccountsTableView::userNameEditor(int row) const
{
    return qobject_cast<AccountsLineEdit*>(cellWidget(row, 0));
}

AccountsLineEdit* AccountsTableView::passwordEditor(int row) const
{
    return qobject_cast<AccountsLineEdit*>(cellWidget(row, 1));
}

int AccountsTableView::focusedRow() const
{
    const QWidget* focused = focusWidget();
    if (!focused)
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        if (cellWidget(row, 0) == focused || cellWidget(row, 1) == focused)
            return row;
    }
    return -1;
}

void AccountsTableView::editorFocused()
{
    m_currentRow = focusedRow();
    emit updateButtons();
}

} // namespace GuiLib
