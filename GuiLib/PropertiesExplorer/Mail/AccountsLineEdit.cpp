#include "GuiLib/PropertiesExplorer/Mail/AccountsLineEdit.h"

#include "GuiLib/PropertiesExplorer/Mail/AccountsTableView.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

namespace GuiLib {

AccountsLineEdit::AccountsLineEdit(QWidget* parent)
    : AccountsLineEdit(QString(), parent)
{
}

AccountsLineEdit::AccountsLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
    , m_table(qobject_cast<AccountsTableView*>(parent))
{
    TorvexSupportCommon::guardLineEdit(this);
}

void AccountsLineEdit::focusInEvent(QFocusEvent* event)
{
    if (m_table)
        m_table->editorFocused();
    QLineEdit::focusInEvent(event);
}

} // namespace GuiLib
