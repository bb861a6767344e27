#include "GuiLib/PropertiesExplorer/Mail/EmailAccountsDialog.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Mail/AccountsLineEdit.h"
#include "GuiLib/PropertiesExplorer/Mail/AccountsTableView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

const QChar kSeparator = QLatin1Char(';');

} // namespace

EmailAccountsDialog::EmailAccountsDialog(QWidget* parent, const QString& title, const QString& labelText,
                                         const QStringList& accounts)
    : QDialog(parent)
    , m_label(Parts::wrappedLabel(labelText, this))
    , m_table(new AccountsTableView(this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_addButton(new QPushButton(tr("Add"), this))
    , m_removeButton(new QPushButton(tr("Remove"), this))
    , m_moveUpButton(new QPushButton(tr("Move Up"), this))
    , m_moveDownButton(new QPushButton(tr("Move Down"), this))
{
    setWindowTitle(title);
    setSizeGripEnabled(true);

    connect(m_table, &QTableWidget::clicked, this, &EmailAccountsDialog::updateDialog);
    connect(m_table, &QTableWidget::cellClicked, this, &EmailAccountsDialog::updateDialog);
    connect(m_table, &AccountsTableView::updateButtons, this, &EmailAccountsDialog::updateDialog);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &EmailAccountsDialog::updateDialog);

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_addButton, &QPushButton::clicked, this, &EmailAccountsDialog::addClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &EmailAccountsDialog::removeClicked);
    connect(m_moveUpButton, &QPushButton::clicked, this, &EmailAccountsDialog::moveUpClicked);
    connect(m_moveDownButton, &QPushButton::clicked, this, &EmailAccountsDialog::moveDownClicked);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_moveUpButton);
    rowButtons->addWidget(m_moveDownButton);
    rowButtons->addStretch();
    rowButtons->addWidget(m_addButton);
    rowButtons->addWidget(m_removeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_table);
    layout->addLayout(rowButtons);
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addLayout(Parts::okCancelRow(this, m_okButton, m_cancelButton));

    Parts::setDefaultSize(this, QSize(360, 240));

    for (const QString& entry : accounts) {
        // Empty parts are kept, so an entry without a user name never shows its password as one.
        const QStringList parts = entry.split(kSeparator);
        const QString userName = parts.value(0);
        const QString password = parts.value(1);
        if (!userName.isEmpty() || !password.isEmpty())
            appendAccount(userName, password);
    }

    updateDialog();
    Parts::finishConstruction(this);
}

QStringList EmailAccountsDialog::accounts() const
{
    QStringList entries;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QString entry = m_table->userNameEditor(row)->text() + kSeparator + m_table->passwordEditor(row)->text();
        if (entry.size() > 1)
            entries << entry;
    }
    return entries;
}

void EmailAccountsDialog::addClicked()
{
    appendAccount(QString(), QString());
    m_table->setFocus();
    focusUserName(m_table->rowCount() - 1);
    updateDialog();
}

void EmailAccountsDialog::removeClicked()
{
    const int row = m_table->currentAccountRow();
    if (row < 0 || row >= m_table->rowCount())
        return;
    m_table->setFocus();
    {
        // The table reports selection changes while the row is half gone; the dialog updates after.
        const QSignalBlocker quiet(m_table);
        m_table->removeRow(row);
    }
    if (m_table->rowCount() > 0)
        focusUserName(qMin(row, m_table->rowCount() - 1));
    updateDialog();
}

void EmailAccountsDialog::moveDownClicked()
{
    swapWithRow(1);
}

void EmailAccountsDialog::moveUpClicked()
{
    swapWithRow(-1);
}

void EmailAccountsDialog::updateDialog()
{
    const int row = m_table->focusedRow();
    m_table->setCurrentAccountRow(row);
    m_removeButton->setEnabled(row >= 0);
    m_moveUpButton->setEnabled(row > 0);
    m_moveDownButton->setEnabled(row >= 0 && row < m_table->rowCount() - 1);
    // A cell scrolled out of sight still holds its text: OK stays off for it too.
    ReasonNote::of(m_okButton)->setReason(markUnstorableCells() ? unstorableCellReason() : QString());
}

void EmailAccountsDialog::appendAccount(const QString& userName, const QString& password)
{
    const int row = m_table->appendAccount(userName, password);
    for (AccountsLineEdit* editor : {m_table->userNameEditor(row), m_table->passwordEditor(row)})
        connect(editor, &QLineEdit::textChanged, this, &EmailAccountsDialog::updateDialog);
}

void EmailAccountsDialog::swapWithRow(int step)
{
    const int row = m_table->currentAccountRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= m_table->rowCount())
        return;
    for (auto editorOf : {&AccountsTableView::userNameEditor, &AccountsTableView::passwordEditor}) {
        AccountsLineEdit* here = (m_table->*editorOf)(row);
        AccountsLineEdit* there = (m_table->*editorOf)(other);
        const QString text = here->text();
        here->setText(there->text());
        there->setText(text);
    }
    m_table->viewport()->update();
    m_table->setFocus();
    focusUserName(other);
    updateDialog();
}

void EmailAccountsDialog::focusUserName(int row)
{
    m_table->userNameEditor(row)->setFocus();
}

QString EmailAccountsDialog::unstorableCellReason()
{
    return tr("A user name or password cannot hold \";\".");
}

bool EmailAccountsDialog::markUnstorableCells()
{
    bool found = false;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (AccountsLineEdit* editor : {m_table->userNameEditor(row), m_table->passwordEditor(row)}) {
            const bool unstorable = editor->text().contains(kSeparator);
            FieldRefusal::setRefusal(editor, unstorable ? unstorableCellReason() : QString());
            found = found || unstorable;
        }
    }
    return found;
}

} // namespace GuiLib
