// The SQL wizard: condition rows added and removed by their conjunction combos, the precedence box,
// "Condition" on and off, statements that fit and that do not, a table change, and a value defined
// as a text with variables.
#include "GuiLib/PropertiesExplorer/Databases/ConditionComponentWidget.h"
#include "GuiLib/PropertiesExplorer/Databases/SqlWizardWidget.h"
#include "GuiLib/PropertiesExplorer/tests/DatabaseTesting.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The key of the data source in the scripted host. One of its tables has the same name, but the
// two are looked up separately.
const QString kSource = QStringLiteral("Orders");

// Gives null when no combo has that object name, and the tests use the result unchecked, so the
// names must match those in the wizard.
QComboBox* box(const QWidget* widget, const char* name)
{
    return widget->findChild<QComboBox*>(QLatin1String(name));
}

// The conjunction combos in grid order (the ones left of the rows), shown ones only.
QList<QComboBox*> conjunctionCombos(const QWidget* wizard)
{
    QList<QComboBox*> combos;
    for (QComboBox* combo : wizard->findChildren<QComboBox*>()) {
        // The combos are recognised by having the "canCreate" property at all; a value of false
        // counts too. Other combos in the wizard yield an invalid variant and are passed over.
        if (combo->property("canCreate").isValid() && !combo->isHidden())
            combos << combo;
    }
    // findChildren() follows the order of the child objects, not the screen, so the combos are
    // sorted by height. That needs a laid-out wizard, which is why makeWizard() shows it.
    std::sort(combos.begin(), combos.end(), [](const QComboBox* a, const QComboBox* b) { return a->y() < b->y(); });
    return combos;
}

QList<ConditionComponentWidget*> conditionRows(const QWidget* wizard)
{
    QList<ConditionComponentWidget*> rows;
    for (ConditionComponentWidget* row : wizard->findChildren<ConditionComponentWidget*>()) {
        // A removed row can remain a child until the event loop deletes it, so hidden rows are not
        // counted.
        if (!row->isHidden())
            rows << row;
    }
    return rows;
}

bool precedenceShown(const QWidget* wizard)
{
    // isHidden() looks at the box's own state, so the answer does not depend on whether its
    // parents are on screen.
    return !wizard->findChild<QGroupBox*>(QStringLiteral("precedenceGroupBox"))->isHidden();
}

void setRow(ConditionComponentWidget* row, const QString& column, const QString& comparison, const QString& value)
{
    row->setColumn(column);
    row->setOperator(comparison);
    row->setValue(value);
}

} // namespace

// The tests work the wizard's own child widgets, found by object name, and mostly judge the
// outcome by query(). The scripted host is set up before the wizard is made, and each wizard is
// local to its test, so it is gone before cleanup() drops the host.
class tst_SqlWizardWidget : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before each test and each data row, so no tables or editor answers carry
    // over.
    void init();
    void cleanup() { m_host.reset(); }

    void conjunctionsAddAndRemoveRows();
    void precedenceBoxFollowsConjunctions();
    void conditionCheckBox();
    void statements_data();
    void statements();
    void tableChangeResetsColumns();
    void noTablesLeaveNothingChosen();
    void valueWithVariables();
    void longValuesAreKeptWhole();

private:
    // Needs m_host in place, since the wizard asks for its tables as soon as the data source is
    // set.
    std::unique_ptr<SqlWizardWidget> makeWizard();

    // Supplies the tables, columns and editor answers. The wizard is not handed this object, so it
    // must exist for as long as a wizard is in use.
    std::unique_ptr<DatabaseTesting::ScriptedDatabaseHost> m_host;
};

void tst_SqlWizardWidget::init()
{
    m_host = std::make_unique<DatabaseTesting::ScriptedDatabaseHost>();
    // The order matters: the wizard starts on the first table and its first column, hence "SELECT
    // Customer FROM Orders", and the tests pick Stock by index 1.
    m_host->tables.insert(kSource, {"Orders", "Stock"});
    m_host->setColumns(kSource, QStringLiteral("Orders"), {"Customer", "Total", "City"});
    // Shares no column with Orders, so a column left over from the other table would show up at
    // once.
    m_host->setColumns(kSource, QStringLiteral("Stock"), {"Item", "Count"});
}

std::unique_ptr<SqlWizardWidget> tst_SqlWizardWidget::makeWizard()
{
    // Without a parent widget, the returned pointer is the sole owner.
    auto wizard = std::make_unique<SqlWizardWidget>(nullptr);
    wizard->resize(630, 400);
    wizard->show();
    // A failure here just warns; the comparisons in the calling test then report it.
    if (!wizard->setDataSource(kSource))
        qWarning() << "The data source has no tables";
    return wizard;
}

void tst_SqlWizardWidget::conjunctionsAddAndRemoveRows()
{
    const auto wizard = makeWizard();
    // A new wizard already has one empty row, which adds nothing to the statement until it is
    // filled in.
    QCOMPARE(conditionRows(wizard.get()).size(), 1);
    setRow(conditionRows(wizard.get()).at(0), "City", "=", "Cork");
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE City = 'Cork'"));

    // "AND" in the last combo adds a row, twice.
    conjunctionCombos(wizard.get()).last()->setCurrentIndex(1);
    // The row is there as soon as the index changes, with no need to run the event loop. Index 0
    // is "---", 1 is "AND" and 2 is "OR".
    QCOMPARE(conditionRows(wizard.get()).size(), 2);
    setRow(conditionRows(wizard.get()).at(1), "Total", ">", "100");
    // The combos are looked up again because the new row brought its own, which is now the last.
    conjunctionCombos(wizard.get()).last()->setCurrentIndex(1);
    setRow(conditionRows(wizard.get()).at(2), "Customer", "!=", "Smith");
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE City = 'Cork' AND Total > '100' AND "
                                             "Customer != 'Smith'"));

    // "---" in the middle combo removes the row to its right; the others close up.
    conjunctionCombos(wizard.get()).at(0)->setCurrentIndex(0);
    // Combo 0 joins the first two rows, so the "Total" row goes and "Customer" moves up behind
    // "City".
    QCOMPARE(conditionRows(wizard.get()).size(), 2);
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE City = 'Cork' AND Customer != 'Smith'"));
    // Lets the event loop carry out pending deletions. The count that follows includes hidden
    // rows, so it shows that the removed row is really gone.
    QTest::qWait(0);
    QCOMPARE(wizard->findChildren<ConditionComponentWidget*>().size(), 2);
}

void tst_SqlWizardWidget::precedenceBoxFollowsConjunctions()
{
    const auto wizard = makeWizard();
    setRow(conditionRows(wizard.get()).at(0), "City", "=", "Cork");
    conjunctionCombos(wizard.get()).last()->setCurrentIndex(1);
    setRow(conditionRows(wizard.get()).at(1), "Total", ">", "100");
    // Two conditions joined by one AND leave nothing to group, so there is no choice to offer.
    QVERIFY(!precedenceShown(wizard.get()));
    conjunctionCombos(wizard.get()).last()->setCurrentIndex(2);
    setRow(conditionRows(wizard.get()).at(2), "City", "=", "York");
    QVERIFY(precedenceShown(wizard.get()));
    // AND before OR is preselected, which is also how SQL reads the statement without brackets.
    QVERIFY(wizard->findChild<QRadioButton*>(QStringLiteral("andThenOrRadioButton"))->isChecked());
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE ( City = 'Cork' AND Total > '100' ) OR "
                                             "City = 'York'"));

    // click() acts as the user would, sending the button's signals and unchecking the other
    // choice.
    wizard->findChild<QRadioButton*>(QStringLiteral("orThenAndRadioButton"))->click();
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE City = 'Cork' AND ( Total > '100' OR "
                                             "City = 'York' )"));

    // Removing the OR hides the box; the model keeps the last precedence.
    conjunctionCombos(wizard.get()).at(1)->setCurrentIndex(0);
    // Combo 1 held the OR, so the "York" row goes and a single AND remains. The statement has no
    // brackets although a precedence is still set, as they are written just for mixed
    // conjunctions.
    QVERIFY(!precedenceShown(wizard.get()));
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE City = 'Cork' AND Total > '100'"));
}

void tst_SqlWizardWidget::conditionCheckBox()
{
    const auto wizard = makeWizard();
    setRow(conditionRows(wizard.get()).at(0), "City", "=", "Cork");
    auto* check = wizard->findChild<QCheckBox*>(QStringLiteral("conditionCheckBox"));
    // Created after the row is filled in, so it records nothing but what the check box causes.
    QSignalSpy changes(wizard.get(), &SqlWizardWidget::queryChanged);
    check->click();
    QVERIFY(!changes.isEmpty());
    QVERIFY(!wizard->findChild<QWidget*>(QStringLiteral("conditionFrame"))->isEnabled());
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders"));
    check->click();
    QVERIFY(wizard->findChild<QWidget*>(QStringLiteral("conditionFrame"))->isEnabled());
    // The row kept its content while conditions were off, so the same WHERE comes back without
    // being entered again.
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE City = 'Cork'"));
}

// "rows" counts the condition rows shown, which is 1 even without conditions, and "precedence"
// says whether the precedence box shows. The status numbers are those of the statement model: 6
// when all fits, 1 for the table, 0 for the column.
void tst_SqlWizardWidget::statements_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("precedence");

    // Stock is not the table the wizard starts on, so it has to switch tables and load the new
    // columns before "Item" can fit.
    QTest::newRow("no conditions") << "SELECT Item FROM Stock" << true << 6 << 1 << false;
    QTest::newRow("one kind") << "SELECT Total FROM Orders WHERE City = 'Cork' OR City = 'York'" << true << 6 << 2
                              << false;
    // Written with the exact spacing the wizard generates, as it is compared with the query
    // afterwards.
    QTest::newRow("grouped OR")
        << "SELECT Customer FROM Orders WHERE City = 'Cork' AND ( Total > '100' OR Customer != 'O''Neil' )" << true << 6
        << 3 << true;
    QTest::newRow("unknown table") << "SELECT Item FROM Shelves" << false << 1 << 1 << false;
    // The table is known here, yet the wizard must still end up on Orders: a statement that fits
    // in part changes nothing in the query.
    QTest::newRow("unknown column") << "SELECT Colour FROM Stock" << false << 0 << 1 << false;
    QTest::newRow("a join") << "SELECT Customer FROM Orders JOIN Stock ON Item = Customer" << false << 1 << 1 << false;
}

void tst_SqlWizardWidget::statements()
{
    QFETCH(QString, statement);
    QFETCH(bool, fits);
    QFETCH(int, status);
    QFETCH(int, rows);
    QFETCH(bool, precedence);

    const auto wizard = makeWizard();
    QCOMPARE(wizard->setStatement(statement), fits);
    QCOMPARE(wizard->status(), status);
    QCOMPARE(conditionRows(wizard.get()).size(), rows);
    QCOMPARE(precedenceShown(wizard.get()), precedence);
    if (!fits) {
        // The wizard keeps generating from what it shows, not from the statement it refused.
        QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders"));
        return;
    }
    {
        QCOMPARE(wizard->query(), statement);
        // Each row has one combo, and the last stands at "---" because no condition follows it.
        QCOMPARE(conjunctionCombos(wizard.get()).size(), rows);
        QCOMPARE(conjunctionCombos(wizard.get()).last()->currentText(), QStringLiteral("---"));
    }
}

void tst_SqlWizardWidget::tableChangeResetsColumns()
{
    const auto wizard = makeWizard();
    setRow(conditionRows(wizard.get()).at(0), "City", "=", "Cork");
    QSignalSpy columns(wizard.get(), &SqlWizardWidget::columnsChanged);
    box(wizard.get(), "tablesComboBox")->setCurrentIndex(1);
    // The whole change must be announced exactly once, even though both the column combo and the
    // row get new columns.
    QCOMPARE(columns.size(), 1);
    // Stock has no "City", so the row falls back to the first column. Its operator and value stay,
    // which gives "Item = 'Cork'" below.
    QCOMPARE(conditionRows(wizard.get()).at(0)->column(), QStringLiteral("Item"));
    QCOMPARE(box(wizard.get(), "columnsComboBox")->currentText(), QStringLiteral("Item"));
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Item FROM Stock WHERE Item = 'Cork'"));
}

// A data source without tables leaves nothing chosen, so no statement (not the last data source's);
// its own data source again brings back the table and column chosen there.
void tst_SqlWizardWidget::noTablesLeaveNothingChosen()
{
    const auto wizard = makeWizard();
    const QString before = wizard->query();
    QVERIFY(!before.isEmpty());
    // The host has no entry for this name. The call returns false but the switch still takes
    // place, as the data source check further down shows.
    QVERIFY(!wizard->setDataSource(QStringLiteral("Empty")));
    QCOMPARE(box(wizard.get(), "tablesComboBox")->count(), 0);
    QCOMPARE(wizard->table(), QString());
    QCOMPARE(wizard->query(), QString());
    // Even an empty statement is refused while there is no table to read it against.
    QVERIFY(!wizard->setStatement(QString()));
    QCOMPARE(wizard->dataSource(), QStringLiteral("Empty"));
    QVERIFY(wizard->setDataSource(kSource));
    QCOMPARE(wizard->query(), before);
}

void tst_SqlWizardWidget::valueWithVariables()
{
    const auto wizard = makeWizard();
    ConditionComponentWidget* row = conditionRows(wizard.get()).at(0);
    setRow(row, "Customer", "=", "x");
    // The answer is set beforehand because the trigger below opens the editor and takes its answer
    // within the same call.
    m_host->editors().answer(QStringLiteral("[Job.Name]"));
    row->findChild<QAction*>(QStringLiteral("singleLineTextWithVariableAction"))->trigger();
    // value(0) gives an empty record if no editor was called, so the comparison fails instead of
    // the test crashing.
    QCOMPARE(m_host->editors().calls().value(0).editorKey, QStringLiteral("sltextwithvar"));
    QCOMPARE(m_host->editors().calls().value(0).propertyName, QStringLiteral("Database"));
    // The line edit shows a description, while the row's value is the reference itself, as the
    // query shows.
    QCOMPARE(row->findChild<QLineEdit*>(QStringLiteral("valueLineEdit"))->text(),
             QStringLiteral("Single-line text with variables defined"));
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE Customer = '[Job.Name]'"));

    row->findChild<QAction*>(QStringLiteral("inlineValueAction"))->trigger();
    // Going back to an inline value empties the row; neither the reference nor the earlier "x"
    // returns.
    QCOMPARE(row->value(), QString());
}

// A stored value longer than a line edit's default limit shows whole, and one Backspace at its end
// takes one character off; a statement holding it reads back into the wizard whole.
void tst_SqlWizardWidget::longValuesAreKeptWhole()
{
    // QLineEdit holds 32767 characters by default and cuts off longer text, so 40000 would lose
    // its end if the limit were not raised.
    const QString value(40000, QLatin1Char('v'));
    const QString statement = QStringLiteral("SELECT Customer FROM Orders WHERE Customer = '%1'").arg(value);
    const auto wizard = makeWizard();
    QVERIFY(wizard->setStatement(statement));
    QCOMPARE(wizard->query(), statement);
    ConditionComponentWidget* row = conditionRows(wizard.get()).at(0);
    QLineEdit* edit = row->findChild<QLineEdit*>(QStringLiteral("valueLineEdit"));
    QCOMPARE(edit->text(), value);
    // Moves the cursor to the end without selecting; with a selection, Backspace would delete all
    // of it.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Typing must reach the row's value and then the query, leaving 39999 characters in both.
    QCOMPARE(row->value(), value.chopped(1));
    QCOMPARE(wizard->query(), QStringLiteral("SELECT Customer FROM Orders WHERE Customer = '%1'").arg(value.chopped(1)));
}

// Creates the application object the widgets need. The moc output is included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_SqlWizardWidget)
#include "tst_SqlWizardWidget.moc"
