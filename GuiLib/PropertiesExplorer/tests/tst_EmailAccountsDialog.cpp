// The e-mail accounts dialog: how entries are split into rows and joined again, the row buttons
// following the focused row, moving and removing rows, and the refusal of ";" in a cell.
#include "GuiLib/PropertiesExplorer/Mail/AccountsLineEdit.h"
#include "GuiLib/PropertiesExplorer/Mail/AccountsTableView.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailAccountsDialog.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QHeaderView>
#include <QTest>

using EditorDialogTesting::button;
using EditorDialogTesting::isWarned;
using GuiLib::AccountsTableView;
using GuiLib::EmailAccountsDialog;
using GuiTest::ModalDialogDriver;

using Row = QPair<QString, QString>;
using Rows = QList<Row>;

namespace {

// Looks the table up by type, so no object name is needed. The callers dereference the result
// directly, so each dialog passed in must hold a table.
AccountsTableView* table(const EmailAccountsDialog& dialog)
{
    return dialog.findChild<AccountsTableView*>();
}

// Reads the cell editors themselves, not the dialog's result, so a test sees what is on show
// before OK, blank rows included.
Rows rows(const EmailAccountsDialog& dialog)
{
    Rows shown;
    const AccountsTableView* accounts = table(dialog);
    for (int row = 0; row < accounts->rowCount(); ++row)
        shown << Row(accounts->userNameEditor(row)->text(), accounts->passwordEditor(row)->text());
    return shown;
}

// Gathers the enabled buttons in the fixed order Remove, Move Up, Move Down; expected lists must
// be written in that order to compare equal.
QStringList enabledRowButtons(const EmailAccountsDialog& dialog)
{
    QStringList enabled;
    for (const QString& text : QStringList{"Remove", "Move Up", "Move Down"}) {
        if (button(&dialog, text)->isEnabled())
            enabled << text;
    }
    return enabled;
}

// QApplication::focusWidget() gives a widget only while its window is active, so tests that look
// at the focus must come through here first. A failed wait is recorded, but returns from this
// helper only.
void showActive(QWidget* dialog)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// Every message Qt or the dialog writes while it lives, so a test can check no secret is among them.
QStringList g_messages;

// Qt takes a plain function pointer as message handler, with no room for captured state, so the
// messages are gathered in the file-wide list.
void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

} // namespace

// In each test the fake host is declared before the dialog, so it exists when the dialog is built
// and is destroyed after it.
class tst_EmailAccountsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void entriesBecomeRows_data();
    void entriesBecomeRows();
    void rowsBecomeEntries();
    void construction();
    void rowButtonsFollowTheFocusedRow();
    void moveUpSwapsBothColumns();
    void removingMovesTheFocus();
    void separatorInACellIsRefused_data();
    void separatorInACellIsRefused();
    void passwordsAreNeverWritten();
};

// An entry is split at ";" into user name and password. "dora;pw;extra" gives dora and pw, the
// third part being dropped, and "carl" without a separator gives an empty password.
void tst_EmailAccountsDialog::entriesBecomeRows_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<Rows>("shown");
    QTest::newRow("user and password") << QStringList{"anna;secret"} << Rows{{"anna", "secret"}};
    QTest::newRow("user and ';'") << QStringList{"bob;"} << Rows{{"bob", ""}};
    QTest::newRow("user alone") << QStringList{"carl"} << Rows{{"carl", ""}};
    QTest::newRow("three parts") << QStringList{"dora;pw;extra"} << Rows{{"dora", "pw"}};
    // The password of an entry without a user name stays a password, never shown as a user name.
    QTest::newRow("password alone") << QStringList{";hidden"} << Rows{{"", "hidden"}};
    // Neither entry has a user name or a password, so no row is expected; one filled part, as in
    // ";hidden", is enough for a row.
    QTest::newRow("nothing to show") << QStringList{";", ""} << Rows();
    QTest::newRow("in order") << QStringList{"b;1", "a;2"} << Rows{{"b", "1"}, {"a", "2"}};
}

void tst_EmailAccountsDialog::entriesBecomeRows()
{
    QFETCH(QStringList, entries);
    QFETCH(Rows, shown);
    GuiTest::FakeAppProxy host;
    EmailAccountsDialog dialog(nullptr, QStringLiteral("Accounts"), QStringLiteral("Mail accounts"), entries);
    QCOMPARE(rows(dialog), shown);
    // Runs over the expected rows, so the data row with nothing to show checks the row count
    // alone.
    for (int row = 0; row < shown.size(); ++row) {
        QCOMPARE(table(dialog)->userNameEditor(row)->echoMode(), QLineEdit::Normal);
        QCOMPARE(table(dialog)->passwordEditor(row)->echoMode(), QLineEdit::Password);
        // Row height and the editor's height limit are the same 20 pixels; changing one alone
        // would fail here.
        QCOMPARE(table(dialog)->rowHeight(row), 20);
        QCOMPARE(table(dialog)->passwordEditor(row)->maximumHeight(), 20);
    }
}

void tst_EmailAccountsDialog::rowsBecomeEntries()
{
    GuiTest::FakeAppProxy host;
    EmailAccountsDialog dialog(nullptr, QString(), QString(), {"anna;secret", "bob", ";hidden"});
    button(&dialog, QStringLiteral("Add"))->click();
    button(&dialog, QStringLiteral("Add"))->click();
    // The three entries take rows 0 to 2 and the two clicks add rows 3 and 4, so the name goes
    // into the last row while row 3 stays blank.
    table(dialog)->userNameEditor(4)->setText(QStringLiteral("eve"));
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    // The empty row (3) is dropped; a user alone keeps its ";".
    QCOMPARE(dialog.accounts(), (QStringList{"anna;secret", "bob;", ";hidden", "eve;"}));
}

void tst_EmailAccountsDialog::construction()
{
    GuiTest::FakeAppProxy host;
    EmailAccountsDialog dialog(nullptr, QStringLiteral("Accounts"), QStringLiteral("<b>Mail</b> accounts"), {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Accounts"));
    // 360 x 240 at the least (wider where the row of buttons needs it), and never smaller.
    QCOMPARE(dialog.minimumSize().expandedTo(QSize(360, 240)), dialog.minimumSize());
    QCOMPARE(dialog.size(), dialog.minimumSize());
    QCOMPARE(dialog.size().height(), 240);
    // Qt holds a resize to the minimum size, so asking for 100 x 100 must leave the dialog at its
    // minimum.
    dialog.resize(100, 100);
    QCOMPARE(dialog.size(), dialog.minimumSize());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(host.operations(), QStringList{QStringLiteral("prepareDialog")});
    // The description holds tags on purpose: as plain text they are shown as written instead of
    // turning a word bold.
    QCOMPARE(EditorDialogTesting::label(&dialog, QStringLiteral("<b>Mail</b> accounts"))->textFormat(),
             Qt::PlainText);
    const AccountsTableView* accounts = table(dialog);
    QCOMPARE(accounts->columnCount(), 2);
    QCOMPARE(accounts->horizontalHeaderItem(0)->text(), QStringLiteral("User name (login)"));
    QCOMPARE(accounts->horizontalHeaderItem(1)->text(), QStringLiteral("Password"));
    QVERIFY(accounts->verticalHeader()->isHidden());
    QVERIFY(enabledRowButtons(dialog).isEmpty());
    QVERIFY(button(&dialog, QStringLiteral("OK"))->isEnabled());
}

void tst_EmailAccountsDialog::rowButtonsFollowTheFocusedRow()
{
    GuiTest::FakeAppProxy host;
    EmailAccountsDialog dialog(nullptr, QString(), QString(), {"a;1", "b;2", "c;3"});
    // Until the dialog is shown no cell has had the focus, so there is no current row (-1) and
    // nothing for the three buttons to act on.
    QVERIFY(enabledRowButtons(dialog).isEmpty());
    QCOMPARE(table(dialog)->currentAccountRow(), -1);
    // Shown, the first cell takes the focus.
    showActive(&dialog);
    QCOMPARE(QApplication::focusWidget(), table(dialog)->userNameEditor(0));
    QCOMPARE(enabledRowButtons(dialog), (QStringList{"Remove", "Move Down"}));

    // Moving to the other cell of the same row must leave the current row and the buttons alone.
    table(dialog)->passwordEditor(0)->setFocus();
    QCOMPARE(table(dialog)->currentAccountRow(), 0);
    QCOMPARE(enabledRowButtons(dialog), (QStringList{"Remove", "Move Down"}));
    // Row 1 of three has a neighbour on both sides, so both move buttons are on; the last row
    // loses Move Down, as the first lacked Move Up.
    table(dialog)->userNameEditor(1)->setFocus();
    QCOMPARE(enabledRowButtons(dialog), (QStringList{"Remove", "Move Up", "Move Down"}));
    table(dialog)->userNameEditor(2)->setFocus();
    QCOMPARE(enabledRowButtons(dialog), (QStringList{"Remove", "Move Up"}));
    // Leaving the table keeps the row the buttons act on.
    button(&dialog, QStringLiteral("Cancel"))->setFocus();
    QCOMPARE(enabledRowButtons(dialog), (QStringList{"Remove", "Move Up"}));

    // Add appends row 3 and focuses its user name, whatever row was current. Being the new last
    // row, it cannot move down.
    button(&dialog, QStringLiteral("Add"))->click();
    QCOMPARE(QApplication::focusWidget(), table(dialog)->userNameEditor(3));
    QCOMPARE(enabledRowButtons(dialog), (QStringList{"Remove", "Move Up"}));
}

void tst_EmailAccountsDialog::moveUpSwapsBothColumns()
{
    GuiTest::FakeAppProxy host;
    EmailAccountsDialog dialog(nullptr, QString(), QString(), {"a;1", "b;2", "c;3"});
    showActive(&dialog);
    // The move starts from the password cell, yet the focus must land on the user name of the
    // moved row, now row 0.
    table(dialog)->passwordEditor(1)->setFocus();
    button(&dialog, QStringLiteral("Move Up"))->click();
    QCOMPARE(rows(dialog), (Rows{{"b", "2"}, {"a", "1"}, {"c", "3"}}));
    QCOMPARE(QApplication::focusWidget(), table(dialog)->userNameEditor(0));
    QCOMPARE(table(dialog)->currentAccountRow(), 0);
    QCOMPARE(enabledRowButtons(dialog), (QStringList{"Remove", "Move Down"}));

    // The second click works on the same record only because the current row follows it: b,a,c
    // becomes a,b,c and then a,c,b, with b ending in row 2.
    button(&dialog, QStringLiteral("Move Down"))->click();
    button(&dialog, QStringLiteral("Move Down"))->click();
    QCOMPARE(rows(dialog), (Rows{{"a", "1"}, {"c", "3"}, {"b", "2"}}));
    QCOMPARE(table(dialog)->currentAccountRow(), 2);
}

void tst_EmailAccountsDialog::removingMovesTheFocus()
{
    GuiTest::FakeAppProxy host;
    EmailAccountsDialog dialog(nullptr, QString(), QString(), {"a;1", "b;2", "c;3"});
    showActive(&dialog);
    table(dialog)->userNameEditor(1)->setFocus();
    // Removing row 1 lets "c" move up into its place, so the focus stays at index 1 but on another
    // record.
    button(&dialog, QStringLiteral("Remove"))->click();
    QCOMPARE(rows(dialog), (Rows{{"a", "1"}, {"c", "3"}}));
    QCOMPARE(QApplication::focusWidget(), table(dialog)->userNameEditor(1));

    // The last row: the focus goes to the new last row.
    button(&dialog, QStringLiteral("Remove"))->click();
    QCOMPARE(rows(dialog), (Rows{{"a", "1"}}));
    QCOMPARE(QApplication::focusWidget(), table(dialog)->userNameEditor(0));
    QCOMPARE(enabledRowButtons(dialog), QStringList{"Remove"});

    // With a single row left there is no neighbour to swap with, so only Remove was on; taking
    // that row away switches it off too.
    button(&dialog, QStringLiteral("Remove"))->click();
    QVERIFY(rows(dialog).isEmpty());
    QVERIFY(enabledRowButtons(dialog).isEmpty());
}

void tst_EmailAccountsDialog::separatorInACellIsRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("user name") << 0;
    QTest::newRow("password") << 1;
}

void tst_EmailAccountsDialog::separatorInACellIsRefused()
{
    QFETCH(int, column);
    GuiTest::FakeAppProxy host;
    EmailAccountsDialog dialog(nullptr, QString(), QString(), {"anna;secret", "bob;pw"});
    showActive(&dialog);
    // Both cells under test lie in row 1; the name cell of row 0 serves as the control that must
    // stay unmarked.
    QLineEdit* cell = column == 0 ? table(dialog)->userNameEditor(1) : table(dialog)->passwordEditor(1);
    QLineEdit* other = table(dialog)->userNameEditor(0);
    cell->setFocus();
    // Puts the caret at the end without selecting, so ";x" is added to the text: "bob" becomes
    // "bob;x".
    cell->end(false);
    QTest::keyClicks(cell, QStringLiteral(";x"));
    QVERIFY(!button(&dialog, QStringLiteral("OK"))->isEnabled());
    QVERIFY(isWarned(cell));
    QVERIFY(!cell->toolTip().isEmpty());
    QVERIFY(!isWarned(other));
    // Enter does not take a refused text either.
    QTest::keyClick(cell, Qt::Key_Return);
    QVERIFY(dialog.isVisible());

    // The first Backspace takes only the "x" and leaves the ";" in the cell; the second removes
    // the separator, and only then may the warning go.
    QTest::keyClick(cell, Qt::Key_Backspace);
    QTest::keyClick(cell, Qt::Key_Backspace);
    QVERIFY(button(&dialog, QStringLiteral("OK"))->isEnabled());
    QVERIFY(!isWarned(cell));
    QVERIFY(cell->toolTip().isEmpty());
}

void tst_EmailAccountsDialog::passwordsAreNeverWritten()
{
    GuiTest::FakeAppProxy host;
    g_messages.clear();
    // Nothing up to the restoring call returns from this test, so the previous handler is put back
    // in every case. The inner block destroys the dialog before that, so messages from its
    // destructor are collected too.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    {
        EmailAccountsDialog dialog(nullptr, QString(), QString(), {"anna;Pa55-word"});
        showActive(&dialog);
        table(dialog)->passwordEditor(0)->setFocus();
        // The ";" brings on the refusal while the cell holds the password, which is when a message
        // would be most likely to quote it.
        QTest::keyClicks(table(dialog)->passwordEditor(0), QStringLiteral(";Xy"));
        // With one row Move Down is off and this click does nothing; Add and Remove then change
        // the rows around the refused cell.
        button(&dialog, QStringLiteral("Move Down"))->click();
        button(&dialog, QStringLiteral("Add"))->click();
        button(&dialog, QStringLiteral("Remove"))->click();
    }
    qInstallMessageHandler(previous);
    // Looks for the start of the password only, so a message quoting just part of it fails as
    // well.
    for (const QString& message : std::as_const(g_messages))
        QVERIFY2(!message.contains(QStringLiteral("Pa55")), qPrintable(message));
}

QTEST_MAIN(tst_EmailAccountsDialog)
#include "tst_EmailAccountsDialog.moc"
