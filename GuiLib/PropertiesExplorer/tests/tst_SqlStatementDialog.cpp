// The SQL statement dialog: opening stored queries (wizard or manual mode), leaving manual mode,
// OK (on an unchanged query it gives the query back), validation on a sample job, "Configure" and "Define variables"; the dialog as the dispatch
// and the variables view open it; and a whole edit on a host backed by SQLite.
#include "GuiLib/PropertiesExplorer/Databases/SqlStatementDialog.h"
#include "GuiLib/PropertiesExplorer/Databases/SqlWizardWidget.h"
#include "GuiLib/PropertiesExplorer/Databases/DataSourceDialog.h"
#include "GuiLib/PropertiesExplorer/Databases/DataSourceProperties.h"
#include "GuiLib/PropertiesExplorer/Databases/ConditionComponentWidget.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsView.h"
#include "GuiLib/PropertiesExplorer/tests/DatabaseTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "GuiLib/PropertiesExplorer/tests/VariablesTesting.h"
#include "Mantlelib/Records/DBRequestInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using GuiTest::ModalDialogDriver;

namespace {

// Settings key of the data source list. The dialog fills its rows from it, and "Configure" writes
// the accepted list back to it.
const QString kConnections = QStringLiteral("ExternalData/DatabaseConnections");

// Builds a query as it is stored. A null text leaves its argument out, while an empty one would
// still be added: query(QString(), "SELECT 1") holds only "SQL". The order is Connection, then
// SQL.
Variable query(const QString& connection, const QString& statement, const QString& fullName = "Database.Query")
{
    QList<Argument> arguments;
    if (!connection.isNull())
        arguments << Argument{QStringLiteral("Connection"), connection};
    if (!statement.isNull())
        arguments << Argument{QStringLiteral("SQL"), statement};
    return Variable(fullName, arguments);
}

// Finds a child by type and object name, at any depth. It gives null if either does not match, and
// most callers use the result at once, so renaming a widget in the dialog means changing the name
// here too.
template <typename Widget>
Widget* part(const QWidget* dialog, const char* name)
{
    return dialog->findChild<Widget*>(QLatin1String(name));
}

QString errorText(const QWidget* dialog)
{
    return part<QLabel>(dialog, "errorTextLabel")->text();
}

bool manual(const QWidget* dialog)
{
    return part<QCheckBox>(dialog, "manualCheckBox")->isChecked();
}

QString plainText(const QWidget* dialog)
{
    return part<QPlainTextEdit>(dialog, "plainTextEdit")->toPlainText();
}

// Gives an empty text when no row is current, as with an empty list.
QString currentSource(const QWidget* dialog)
{
    const QListWidgetItem* item = part<QListWidget>(dialog, "odbcSourceListWidget")->currentItem();
    return item ? item->text() : QString();
}

// click() does nothing on a disabled button, so tests look at result() afterwards to see whether
// the dialog was accepted.
void clickOk(QWidget* dialog)
{
    part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// Joins the arguments in stored order, as in "Connection=Stock;SQL=SELECT Item FROM Items". One
// comparison thus covers the order, the spelling of the names and any extra argument.
QString argumentsOf(const Variable& variable)
{
    QStringList texts;
    for (const Argument& argument : variable.arguments)
        texts << argument.name + QLatin1Char('=') + argument.value;
    return texts.join(QLatin1Char(';'));
}

// Takes the top row, so a job has to be added to the host before the dialog is built.
void chooseSampleJob(const QWidget* dialog)
{
    part<GuiLib::SampleJobsView>(dialog, "sampleJobsView")->selectRow(0);
}

QComboBox* comboOf(const QWidget* widget, const char* name)
{
    return widget->findChild<QComboBox*>(QLatin1String(name));
}

} // namespace

// Most tests build the dialog on the stack and drive its widgets by object name without exec(),
// reading result() and variable() after a click. Tests in which a modal dialog opens set up a
// ModalDialogDriver first, because the call that opens it returns only once it is closed.
class tst_SqlStatementDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void leavingManualModeAsks();
    void okInManualModeStoresTypedText();
    void okOnAnUnchangedQueryGivesItBack_data();
    void okOnAnUnchangedQueryGivesItBack();
    void pressingARowReplacesAnUnlistedSource();
    void controlCharactersAreRefused_data();
    void controlCharactersAreRefused();
    void argumentNamesIgnoreCase();
    void validate_data();
    void validate();
    void sampleValueIsShortenedPlainText();
    void configureReloadsSources_data();
    void configureReloadsSources();
    void defineVariablesInsertsAtCursor();
    void dispatch_data();
    void dispatch();
    void databaseBuildFromVariablesView();
    void editOnSqlite();

private:
    // The dialog is not handed the host but reads its settings, tables and columns, so the host
    // has to exist before any dialog and outlive it.
    std::unique_ptr<DatabaseTesting::ScriptedDatabaseHost> m_host;
};

void tst_SqlStatementDialog::init()
{
    m_host = std::make_unique<DatabaseTesting::ScriptedDatabaseHost>();
    // The order matters to the tests: "Orders" is the first row, which a new query starts on, and
    // index 1 in the column box is "Total" for Orders and "Count" for Items.
    m_host->setValue(kConnections, DatabaseTesting::dataSourceList({"Orders", "Stock"}));
    m_host->tables.insert(QStringLiteral("Orders"), {"Orders"});
    m_host->setColumns(QStringLiteral("Orders"), QStringLiteral("Orders"), {"Customer", "Total", "City"});
    m_host->tables.insert(QStringLiteral("Stock"), {"Items"});
    m_host->setColumns(QStringLiteral("Stock"), QStringLiteral("Items"), {"Item", "Count"});
}

void tst_SqlStatementDialog::cleanup()
{
    // The registry and the variable catalogue are global and outlive a test. Left filled, they
    // would carry the dialogs registered by one test into the next.
    GuiLib::EditorDialogRegistry::instance() = {};
    VariablesTesting::resetCatalogue();
    m_host.reset();
}

void tst_SqlStatementDialog::opening_data()
{
    QTest::addColumn<Variable>("stored");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("manualMode");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");

    // The wizard can show this one: a known table and column of "Stock", and one condition with a
    // value.
    const QString fits = QStringLiteral("SELECT Item FROM Items WHERE Count < '5'");
    // A new query starts with "Condition" on and one empty condition row, which is no condition.
    QTest::newRow("new query") << Variable() << "" << false << "Orders" << "SELECT Customer FROM Orders";
    QTest::newRow("fits the wizard") << query("Stock", fits) << "" << false << "Stock" << fits;
    QTest::newRow("missing data source")
        << query("Gone", fits) << "The ODBC data source 'Gone' is not available" << true << "Orders" << fits;
    // Items has only Item and Count. The source is known, so "Stock" stays current, but the wizard
    // has no entry for Colour and the text is kept as it was.
    QTest::newRow("column not in the table")
        << query("Stock", "SELECT Colour FROM Items") << "The SQL statement is available for manual editing only"
        << true << "Stock" << "SELECT Colour FROM Items";
    QTest::newRow("a join") << query("Orders", "SELECT Customer FROM Orders JOIN Items ON Item = Customer")
                            << "The SQL statement is available for manual editing only" << true << "Orders"
                            << "SELECT Customer FROM Orders JOIN Items ON Item = Customer";
}

void tst_SqlStatementDialog::opening()
{
    QFETCH(Variable, stored);
    QFETCH(QString, error);
    QFETCH(bool, manualMode);
    QFETCH(QString, source);
    QFETCH(QString, shown);

    SqlStatementDialog dialog(stored, nullptr);
    QCOMPARE(errorText(&dialog), error);
    // The dialog is not shown, so isVisible() would be false for every child. isHidden() tells
    // whether the label itself was hidden.
    QCOMPARE(part<QLabel>(&dialog, "errorIconLabel")->isHidden(), error.isEmpty());
    QCOMPARE(manual(&dialog), manualMode);
    // Just one of the two editors is enabled at a time: the wizard, or the text field in manual
    // mode.
    QCOMPARE(part<QWidget>(&dialog, "sqlWizardWidget")->isEnabled(), !manualMode);
    QCOMPARE(part<QPlainTextEdit>(&dialog, "plainTextEdit")->isEnabled(), manualMode);
    QCOMPARE(currentSource(&dialog), source);
    QCOMPARE(plainText(&dialog), shown);
    QVERIFY(part<QLabel>(&dialog, "sampleJobsLabel")->isHidden());
}

void tst_SqlStatementDialog::leavingManualModeAsks()
{
    const QString join = QStringLiteral("SELECT Customer FROM Orders JOIN Items ON Item = Customer");
    SqlStatementDialog dialog(query("Orders", join), nullptr);
    QVERIFY(manual(&dialog));
    auto* check = part<QCheckBox>(&dialog, "manualCheckBox");

    ModalDialogDriver driver;
    QString asked;
    // Set before the click, because the question runs its own event loop inside click(). The
    // handler answers it from there, and click() returns only afterwards.
    driver.onNextModal([&asked](QWidget* modal) {
        asked = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Cancel)->click();
    });
    check->click();
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(asked.startsWith(QLatin1String("Are you sure to switch off manual editing mode?")));
    // Cancel has to put the check mark back, since the click had already removed it when the
    // question came up.
    QVERIFY(manual(&dialog));
    QCOMPARE(plainText(&dialog), join);

    // After OK the wizard writes its own statement from the current source's first table and
    // column, so the join is gone.
    driver.onNextModal(ModalDialogDriver::clickButton(QMessageBox::Ok));
    check->click();
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(!manual(&dialog));
    QCOMPARE(plainText(&dialog), QStringLiteral("SELECT Customer FROM Orders"));
    QVERIFY(part<QWidget>(&dialog, "sqlWizardWidget")->isEnabled());
    QVERIFY(!part<QPushButton>(&dialog, "insertVariablePushButton")->isEnabled());
}

void tst_SqlStatementDialog::okInManualModeStoresTypedText()
{
    SqlStatementDialog dialog(query("Stock", "SELECT Item FROM Items"), nullptr);
    // The stored query fits the wizard, so the dialog opens there. Entering manual mode asks
    // nothing; only leaving it does.
    part<QCheckBox>(&dialog, "manualCheckBox")->click();
    QVERIFY(manual(&dialog));
    part<QPlainTextEdit>(&dialog, "plainTextEdit")->setPlainText(QStringLiteral("SELECT max(Count) FROM Items"));
    clickOk(&dialog);
    // accept() sets the result even without exec(). A dialog that was not accepted still has its
    // initial result, Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(argumentsOf(dialog.variable()), QStringLiteral("Connection=Stock;SQL=SELECT max(Count) FROM Items"));
}

void tst_SqlStatementDialog::okOnAnUnchangedQueryGivesItBack_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<Variable>("stored");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("afterOk");

    const QStringList both{"Orders", "Stock"};
    // No table of the test host has a column Colour, so the wizard cannot show this statement.
    const QString colour = QStringLiteral("SELECT Colour FROM Items");
    const QString fits = QStringLiteral("SELECT Item FROM Items WHERE Count < '5'");
    QTest::newRow("manual editing only") << both << query("Stock", colour)
                                         << "The SQL statement is available for manual editing only"
                                         << "Connection=Stock;SQL=" + colour;
    // The first row is current, but the query's data source is the one it names.
    QTest::newRow("data source not in the list") << both << query("Gone", fits)
                                                 << "The ODBC data source 'Gone' is not available"
                                                 << "Connection=Gone;SQL=" + fits;
    // An empty list does not stop OK: the query's own data source and text are given back.
    QTest::newRow("no data sources at all") << QStringList() << query("Orders", fits)
                                            << "The ODBC data source 'Orders' is not available"
                                            << "Connection=Orders;SQL=" + fits;
    // Nothing to read it with: kept for manual editing, with the current row as its data source.
    QTest::newRow("a statement without a data source")
        << both << query(QString(), colour) << "The SQL statement is available for manual editing only"
        << "SQL=" + colour + ";Connection=Orders";
}

// OK without touching anything, then the answer opened again as the field would: the same query
// comes back each time, shown the same way.
void tst_SqlStatementDialog::okOnAnUnchangedQueryGivesItBack()
{
    QFETCH(QStringList, sources);
    QFETCH(Variable, stored);
    QFETCH(QString, error);
    QFETCH(QString, afterOk);
    // Replaces the list from init(); it has to be set before the dialog is built.
    m_host->setValue(kConnections, DatabaseTesting::dataSourceList(sources));
    Variable value = stored;
    // The second round opens the answer of the first. In the row without a data source the first
    // answer has gained "Connection=Orders" at its end; the second must find that argument and not
    // add another.
    for (int round = 0; round < 2; ++round) {
        SqlStatementDialog dialog(value, nullptr);
        QCOMPARE(errorText(&dialog), error);
        QVERIFY(manual(&dialog));
        QCOMPARE(plainText(&dialog), stored.getArgValue(QStringLiteral("SQL")));
        clickOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(argumentsOf(dialog.variable()), afterOk);
        value = dialog.variable();
    }
}

// Pressing the current row (the first, shown for a data source the list lacks) makes it the
// query's data source.
void tst_SqlStatementDialog::pressingARowReplacesAnUnlistedSource()
{
    const QString fits = QStringLiteral("SELECT Item FROM Items WHERE Count < '5'");
    SqlStatementDialog dialog(query("Gone", fits), nullptr);
    // The click below needs the place of a row, which the list has only once it is laid out on a
    // shown window.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = part<QListWidget>(&dialog, "odbcSourceListWidget");
    QCOMPARE(currentSource(&dialog), QStringLiteral("Orders"));
    // The row is current already, so clicking it does not change the current row. The press itself
    // has to count as the choice.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(errorText(&dialog), QString());
    clickOk(&dialog);
    // Only the data source changes. The statement stays as stored, although "Orders" has no table
    // Items.
    QCOMPARE(argumentsOf(dialog.variable()), "Connection=Orders;SQL=" + fits);
}

// A statement its stored form cannot keep whole is refused on the error line, and OK then takes
// the statement once the character is gone; tabs and line breaks are kept.
void tst_SqlStatementDialog::controlCharactersAreRefused_data()
{
    // Positions count from 1: in "SELECT Item" followed by U+001B, the eleven characters before it
    // put the control character at 12.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

    QTest::newRow("U+0001") << QStringLiteral("SELECT Item FROM Items WHERE Item = 'a\u0001'")
                            << "The statement holds the control character U+0001 at position 39, which cannot be "
                               "stored. Remove it, then press OK again.";
    // This row and the next give only a part of the message; the first row holds its full wording.
    QTest::newRow("U+001B") << QStringLiteral("SELECT Item\u001B FROM Items") << "U+001B at position 12";
    QTest::newRow("U+FFFF") << QStringLiteral("SELECT \uFFFF") << "U+FFFF at position 8";
    QTest::newRow("tab and line breaks") << QStringLiteral("SELECT Item\tFROM\r\nItems") << "";
}

void tst_SqlStatementDialog::controlCharactersAreRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, error);
    SqlStatementDialog dialog(query("Stock", "SELECT Item FROM Items"), nullptr);
    part<QCheckBox>(&dialog, "manualCheckBox")->click();
    part<QPlainTextEdit>(&dialog, "plainTextEdit")->setPlainText(typed);
    clickOk(&dialog);
    if (error.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Compared with the field's text and not with the typed one, because the field turns
        // "\r\n" into a single line break.
        QCOMPARE(argumentsOf(dialog.variable()), QStringLiteral("Connection=Stock;SQL=") + plainText(&dialog));
        return;
    }
    QVERIFY2(errorText(&dialog).contains(error), qPrintable(errorText(&dialog)));
    // Rejected is the result a dialog starts with, so OK has neither accepted nor changed
    // anything.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Nothing typed is lost.
    QCOMPARE(plainText(&dialog), typed);

    QString cleaned = typed;
    // Each refused row holds one of the three characters; removing the other two changes nothing.
    cleaned.remove(QChar(0x0001)).remove(QChar(0x001B)).remove(QChar(0xFFFF));
    part<QPlainTextEdit>(&dialog, "plainTextEdit")->setPlainText(cleaned);
    // The same dialog takes the statement now, so a refusal does not block a later OK.
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(argumentsOf(dialog.variable()), QStringLiteral("Connection=Stock;SQL=") + cleaned);
}

void tst_SqlStatementDialog::argumentNamesIgnoreCase()
{
    const Variable stored(QStringLiteral("Database.Query"),
                          {{QStringLiteral("sql"), QStringLiteral("SELECT Item FROM Items")},
                           {QStringLiteral("CONNECTION"), QStringLiteral("Stock")}});
    SqlStatementDialog dialog(stored, nullptr);
    part<QCheckBox>(&dialog, "conditionCheckBox")->click();
    comboOf(&dialog, "columnsComboBox")->setCurrentIndex(1);
    clickOk(&dialog);
    // The stored names keep their spelling; no second argument is added.
    QCOMPARE(argumentsOf(dialog.variable()), QStringLiteral("sql=SELECT Total FROM Orders;CONNECTION=Orders"));
}

void tst_SqlStatementDialog::validate_data()
{
    // The first three columns set the scene: whether there are data sources, whether there is a
    // sample job, and whether it is selected. "ran", "result" and "hostError" are the host's
    // answer, "error" and "sample" what the dialog shows for it.
    QTest::addColumn<bool>("sources");
    QTest::addColumn<bool>("jobs");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<bool>("ran");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("hostError");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("sample");

    // Longer than the 1000 characters the dialog shows, so the row "host error cut" expects just
    // the first 1000.
    const QString longError = QString(1500, QLatin1Char('e'));
    QTest::newRow("no connection") << false << true << true << "Database.Query" << true << "" << ""
                                   << "Cannot perform SQL statement validation: ODBC data source is not defined" << "";
    QTest::newRow("no sample jobs") << true << false << false << "Database.Query" << true << "" << ""
                                    << "Cannot perform SQL statement validation: no sample jobs available" << "";
    QTest::newRow("no job selected") << true << true << false << "Database.Query" << true << "" << ""
                                     << "Cannot perform SQL statement validation: sample job is not selected" << "";
    QTest::newRow("one value") << true << true << true << "Database.Query" << true << "O'Neil" << "" << ""
                               << "O'Neil";
    // Several values arrive as one text with commas. Database.Query takes a single value, so the
    // error is shown, yet the sample still appears; Database.TextIndexed in the next row accepts
    // the same answer.
    QTest::newRow("too many values") << true << true << true << "Database.Query" << true << "a,b" << ""
                                     << "SQL statement returned too many values" << "a,b";
    QTest::newRow("many values for a list text") << true << true << true << "Database.TextIndexed" << true << "a,b"
                                                 << "" << "" << "a,b";
    QTest::newRow("no value") << true << true << true << "Database.Query" << true << "" << ""
                              << "SQL statement executed successfully but returned no value or information" << "";
    QTest::newRow("host error cut") << true << true << true << "Database.Query" << false << "" << longError
                                    << longError.left(1000) << "";
    // The host failed without giving a reason, so the dialog uses a general text instead of an
    // empty error line.
    QTest::newRow("unknown error") << true << true << true << "Database.Query" << false << "" << ""
                                   << "Unknown error during SQL statement validation" << "";
}

void tst_SqlStatementDialog::validate()
{
    QFETCH(bool, sources);
    QFETCH(bool, jobs);
    QFETCH(bool, chosen);
    QFETCH(QString, fullName);
    QFETCH(bool, ran);
    QFETCH(QString, result);
    QFETCH(QString, hostError);
    QFETCH(QString, error);
    QFETCH(QString, sample);

    // An empty setting means no data sources at all.
    if (!sources)
        m_host->setValue(kConnections, QString());
    if (jobs)
        m_host->addSampleJob({"0A1", "brochure.pdf", 100, "obj-1", "Check"});
    m_host->setSampleFlowId(QStringLiteral("flow-7"));
    m_host->runAnswer = {ran, result, hostError};
    // With both texts null the variable has no arguments, so the dialog opens as for a new query,
    // with the first source, table and column.
    SqlStatementDialog dialog(query(QString(), QString(), fullName), nullptr);
    if (chosen)
        chooseSampleJob(&dialog);
    // Without data sources the button is disabled; the check behind it still holds.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "on_validatePushButton_clicked"));

    QCOMPARE(errorText(&dialog), error);
    // The property keeps the whole value, while the label's text may be cut to fit.
    QCOMPARE(part<QLabel>(&dialog, "sampleValueLabel")->property("originalValue").toString(), sample);
    // The rows that lack a source, a job or a selection end here, as no statement reached the
    // host.
    if (m_host->ranStatements.isEmpty())
        return;
    // A single entry shows that the statement ran once. The query handed over carries the wizard's
    // current state, although nothing has been stored by OK.
    QCOMPARE(m_host->ranStatements, QStringList{"SELECT Customer FROM Orders"});
    QCOMPARE(argumentsOf(m_host->ranQueries.value(0)),
             QStringLiteral("SQL=SELECT Customer FROM Orders;Connection=Orders"));
}

void tst_SqlStatementDialog::sampleValueIsShortenedPlainText()
{
    m_host->addSampleJob({"0A1", "brochure.pdf", 100, "obj-1", "Check"});
    // 412 characters: 12 for the marked-up word and its space, then 400 times "x".
    const QString value = QStringLiteral("<b>bold</b> ") + QString(400, QLatin1Char('x'));
    m_host->runAnswer = {true, value, QString()};
    SqlStatementDialog dialog(Variable(), nullptr);
    // Showing the dialog lays it out, so the label has its real width when the value arrives.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    chooseSampleJob(&dialog);
    part<QPushButton>(&dialog, "validatePushButton")->click();
    auto* label = part<QLabel>(&dialog, "sampleValueLabel");
    // With Qt's automatic text format the tags would be taken as markup and the value shown in
    // bold.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->property("originalValue").toString(), value);
    // U+2026 is the ellipsis that ends a shortened text.
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->text().startsWith(QLatin1String("<b>bold</b>")));
    QCOMPARE(part<QLabel>(&dialog, "errorTextLabel")->textFormat(), Qt::PlainText);
}

void tst_SqlStatementDialog::configureReloadsSources_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("a source added") << false << QStringList{"Orders", "Stock", "Archive"}
                                    << QStringList{"Orders", "Stock", "Archive"} << "" << true;
    QTest::newRow("every source removed") << false << QStringList{} << QStringList{}
                                          << "The ODBC data source is empty" << false;
    // The names are not used here: the editor is cancelled, so the two sources from init() stay.
    QTest::newRow("cancelled") << true << QStringList{} << QStringList{"Orders", "Stock"} << "" << true;
}

void tst_SqlStatementDialog::configureReloadsSources()
{
    QFETCH(bool, cancel);
    QFETCH(QStringList, names);
    QFETCH(QStringList, rows);
    QFETCH(QString, error);
    QFETCH(bool, enabled);

    const QString before = m_host->value(kConnections, QString()).toString();
    SqlStatementDialog dialog(query("Stock", "SELECT Item FROM Items"), nullptr);
    const QString after = DatabaseTesting::dataSourceList(names);
    // The host's editor is scripted before the click, since the button asks for the answer and
    // uses it within the same call.
    if (cancel)
        m_host->editors().cancel();
    else
        m_host->editors().answer(after);
    part<QPushButton>(&dialog, "managingDataSourcesPushButton")->click();

    // value(0) gives an empty call if none was made, so the comparisons below fail instead of
    // reading past the end.
    const GuiTest::EditPropertyCall call = m_host->editors().calls().value(0);
    QCOMPARE(call.editorKey, QStringLiteral("dbconnections"));
    QCOMPARE(call.currentValue, before);
    QCOMPARE(call.title, QStringLiteral("Define data sources"));
    QCOMPARE(call.parent, static_cast<QWidget*>(&dialog));
    QCOMPARE(DatabaseTesting::rowTexts(part<QListWidget>(&dialog, "odbcSourceListWidget")), rows);
    QCOMPARE(m_host->value(kConnections, QString()).toString(), cancel ? before : after);
    // An accepted edit is announced once, as the settings key and the editor key with "|" between
    // them; a cancelled one is not announced.
    QCOMPARE(m_host->preferenceChanges,
             cancel ? QStringList() : QStringList{"ExternalData/DatabaseConnections|dbconnections"});
    QCOMPARE(errorText(&dialog), error);
    QCOMPARE(part<QCheckBox>(&dialog, "manualCheckBox")->isEnabled(), enabled);
    // The current row is found again by name after the list is refilled, so the query keeps its
    // data source.
    if (!rows.isEmpty())
        QCOMPARE(currentSource(&dialog), QStringLiteral("Stock"));
}

void tst_SqlStatementDialog::defineVariablesInsertsAtCursor()
{
    // A condition with an empty value is none the wizard shows: the statement opens in manual mode.
    SqlStatementDialog dialog(query("Stock", "SELECT Item FROM Items WHERE Item = ''"), nullptr);
    QVERIFY(manual(&dialog));
    auto* edit = part<QPlainTextEdit>(&dialog, "plainTextEdit");
    QTextCursor cursor = edit->textCursor();
    // The statement ends in two apostrophes. One before the end puts the cursor between them, so
    // the variable lands inside the quotes.
    cursor.setPosition(edit->toPlainText().size() - 1);
    // textCursor() gives a copy; moving it has no effect on the field until it is set back.
    edit->setTextCursor(cursor);
    m_host->editors().answer(QStringLiteral("[Job.Name]"));
    part<QPushButton>(&dialog, "insertVariablePushButton")->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("SELECT Item FROM Items WHERE Item = '[Job.Name]'"));
    const GuiTest::EditPropertyCall call = m_host->editors().calls().value(0);
    QCOMPARE(call.editorKey, QStringLiteral("sltextwithvar"));
    // The editor starts empty, because the variable is inserted as new text and does not replace
    // an old one.
    QCOMPARE(call.currentValue, QString());
    QCOMPARE(call.propertyName, QStringLiteral("Database"));
}

void tst_SqlStatementDialog::dispatch_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled keeps the value") << false;
}

void tst_SqlStatementDialog::dispatch()
{
    QFETCH(bool, accept);
    // Connects the editor keys with their dialogs. The registry is emptied after each test, so
    // every test that goes through the dispatch has to do this itself.
    GuiLib::registerPropertyEditorDialogs();
    QVCore::DBRequestInfo stored;
    stored.connection = QStringLiteral("Stock");
    stored.statement = QStringLiteral("SELECT Item FROM Items");
    ModalDialogDriver driver;
    // Runs while editProperty() below waits for the dialog, so the answer comes back only after
    // the button here is clicked.
    driver.onNextModal([accept](QWidget* modal) {
        QVERIFY(qobject_cast<SqlStatementDialog*>(modal));
        QCOMPARE(currentSource(modal), QStringLiteral("Stock"));
        // The columns of Items are Item and Count, so index 1 changes the statement to Count.
        // Cancel has to drop this change.
        comboOf(modal, "columnsComboBox")->setCurrentIndex(1);
        part<QDialogButtonBox>(modal, "buttonBox")
            ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
    bool cancelled = false;
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("dbquery"), stored.ToString(), QStringLiteral("Query"), QString(), nullptr,
         QStringLiteral("string"), QStringLiteral("dbquery"), QString(), QString(), QString(), QStringLiteral("Prop"),
         nullptr, nullptr}, &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(cancelled, !accept);
    // On OK the answer is the request as XML, with the connection as an attribute and the
    // statement as the text. On Cancel it is the stored text, and the flag is set too.
    QCOMPARE(answer, accept ? QStringLiteral("<DBRequest Connection=\"Stock\">SELECT Count FROM Items</DBRequest>")
                            : stored.ToString());
}

void tst_SqlStatementDialog::databaseBuildFromVariablesView()
{
    VariablesTesting::installCatalogue();
    GuiLib::registerPropertyEditorDialogs();
    GuiLib::VariablesView view(nullptr, false);
    // Chooses the variable Database.Text, which the dialog then fills with arguments.
    VariablesTesting::choose(&view, QStringLiteral("Database"), QStringLiteral("Text"));
    QSignalSpy inserted(&view, &GuiLib::VariablesView::insertUpdateVariable);
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* modal) {
        QVERIFY(qobject_cast<SqlStatementDialog*>(modal));
        // The source has to be chosen first, since it decides the columns offered: index 1 is
        // Count for "Stock" but would be Total for "Orders".
        part<QListWidget>(modal, "odbcSourceListWidget")->setCurrentRow(1);
        // A new query starts with "Condition" on, so this click switches it off.
        part<QCheckBox>(modal, "conditionCheckBox")->click();
        comboOf(modal, "columnsComboBox")->setCurrentIndex(1);
        clickOk(modal);
    });
    view.findChild<QPushButton*>(QStringLiteral("buildButton"))->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(inserted.count(), 1);
    // The view gets the variable in its bracketed text form, with each argument in quotes.
    QCOMPARE(inserted.first().first().toString(),
             QStringLiteral("[Database.Text:Connection=\"Stock\",SQL=\"SELECT Count FROM Items\"]"));
}

// A user edits a "dbquery" property on a host whose data source is an SQLite database.
void tst_SqlStatementDialog::editOnSqlite()
{
    // The old host goes before the new one is built, so the two do not exist at the same time.
    m_host.reset();
    auto* database = new DatabaseTesting::SqliteDatabaseHost(
        QStringLiteral("Orders"),
        {"CREATE TABLE Orders (Customer TEXT, Total INTEGER, City TEXT)",
         "INSERT INTO Orders VALUES ('O''Neil', 150, 'Cork'), ('O''Neil', 90, 'York'), ('Smith', 200, 'Cork')"});
    // m_host owns the new host from here on, and cleanup() deletes it. The plain pointer gives
    // access to what only the SQLite host has.
    m_host.reset(database);
    // Lets "Configure" open the real data source dialog, which the inner handler below fills in,
    // instead of a scripted answer.
    database->dispatch = true;
    database->addSampleJob({"0A1", "brochure.pdf", 100, "obj-1", "Check"});
    GuiLib::registerPropertyEditorDialogs();

    // 1. The data source "Orders" is configured, its password stored scrambled.
    ModalDialogDriver driver;
    QString validated;
    // The handlers are nested as the dialogs are: this one serves the SQL dialog and, before it
    // clicks "Configure", sets up the one for the data source dialog opened on top.
    driver.onNextModal([&driver, &validated](QWidget* modal) {
        // The new host starts without data sources, so the list stays empty until one is added
        // below.
        QCOMPARE(part<QListWidget>(modal, "odbcSourceListWidget")->count(), 0);
        driver.onNextModalOf("GuiLib::DataSourceDialog", [](QWidget* sources) {
            sources->findChild<QToolButton*>(QStringLiteral("addButton"))->click();
            DatabaseTesting::typeInto(sources, QStringLiteral("Data source"), QStringLiteral("Orders"));
            DatabaseTesting::typeInto(sources, QStringLiteral("Password"), QStringLiteral("s3cret"));
            sources->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        part<QPushButton>(modal, "managingDataSourcesPushButton")->click();
        QCOMPARE(DatabaseTesting::rowTexts(part<QListWidget>(modal, "odbcSourceListWidget")), QStringList{"Orders"});
        // Selects the new source, so that its table and columns are offered in the steps that
        // follow.
        part<QListWidget>(modal, "odbcSourceListWidget")->setCurrentRow(0);

        // 2. Table and column, then "Customer = O'Neil AND Total > 100", and a sample job.
        comboOf(modal, "columnsComboBox")->setCurrentIndex(comboOf(modal, "columnsComboBox")->findText("City"));
        // A new query has one empty condition row, and rows.at(0) fills it.
        QList<ConditionComponentWidget*> rows = modal->findChildren<ConditionComponentWidget*>();
        rows.at(0)->setColumn(QStringLiteral("Customer"));
        rows.at(0)->setOperator(QStringLiteral("="));
        rows.at(0)->setValue(QStringLiteral("O'Neil"));
        QComboBox* last = nullptr;
        // Among all the combo boxes, the ones marked "canCreate" can add a condition row. The last
        // of them belongs to the end of the list, and choosing its entry 1 adds a second row
        // joined with AND.
        for (QComboBox* combo : modal->findChildren<QComboBox*>()) {
            if (combo->property("canCreate").toBool())
                last = combo;
        }
        last->setCurrentIndex(1);
        // Searched again, because the earlier list was made before the second row existed.
        rows = modal->findChildren<ConditionComponentWidget*>();
        rows.at(1)->setColumn(QStringLiteral("Total"));
        rows.at(1)->setOperator(QStringLiteral(">"));
        rows.at(1)->setValue(QStringLiteral("100"));
        chooseSampleJob(modal);

        // 3. Validate shows what SQLite answers.
        part<QPushButton>(modal, "validatePushButton")->click();
        // Copied out now, as the dialog can no longer be read once editProperty() has returned.
        validated = part<QLabel>(modal, "sampleValueLabel")->property("originalValue").toString();
        QCOMPARE(errorText(modal), QString());
        clickOk(modal);
    });
    bool cancelled = false;
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("dbquery"), QString(), QStringLiteral("Query"), QString(), nullptr, QStringLiteral("string"),
         QStringLiteral("dbquery"), QString(), QString(), QString(), QStringLiteral("Prop"), nullptr,
         nullptr}, &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    // Only ('O'Neil', 150, 'Cork') meets both conditions: the other O'Neil has a total of 90, and
    // Smith fails on the name. One row gives one value, so there is no "too many values" error.
    QCOMPARE(validated, QStringLiteral("Cork"));

    const DataSourceFields sources(database->value(kConnections, QString()).toString());
    QCOMPARE(sources.getFields().size(), 1);
    const QString storedPassword = sources.getFields().at(0).getProperty(QStringLiteral("Password"));
    // The stored password equals the scrambled form of what was typed, and the check below makes
    // sure the typed text appears nowhere in the setting.
    QCOMPARE(storedPassword, GuiLib::scrambleDataSourcePassword(QStringLiteral("s3cret")));
    QVERIFY(!database->value(kConnections, QString()).toString().contains(QLatin1String("s3cret")));

    // 4. OK stores the request.
    QVERIFY(!cancelled);
    // The apostrophe in the name is doubled, and the number is quoted like any value. Total is an
    // INTEGER column, so SQLite still compares '100' as a number; as texts, "90" would be greater
    // than "100".
    const QString statement = QStringLiteral("SELECT City FROM Orders WHERE Customer = 'O''Neil' AND Total > '100'");
    // The statement is escaped for XML, so ">" becomes "&gt;", while apostrophes stay as they are.
    QCOMPARE(answer, QStringLiteral("<DBRequest Connection=\"Orders\">%1</DBRequest>")
                         .arg(statement.toHtmlEscaped().replace(QLatin1String("&#39;"), QLatin1String("'"))));

    // 5. Reopening shows the same wizard state.
    SqlStatementDialog reopened(QVCore::DBRequestInfo(answer).ToVariable(), nullptr);
    // The statement written by the wizard can be read back by it, so the dialog does not fall back
    // to manual mode.
    QVERIFY(!manual(&reopened));
    QCOMPARE(errorText(&reopened), QString());
    QCOMPARE(plainText(&reopened), statement);
    QCOMPARE(comboOf(&reopened, "columnsComboBox")->currentText(), QStringLiteral("City"));
    const QList<ConditionComponentWidget*> rows = reopened.findChildren<ConditionComponentWidget*>();
    QCOMPARE(rows.size(), 2);
    // The doubled apostrophe of the statement is a single one again in the condition row;
    // otherwise each reopening would double it once more.
    QCOMPARE(rows.at(0)->value(), QStringLiteral("O'Neil"));

    // 6. A hand-written JOIN opens in manual mode with its text intact.
    const QString join = QStringLiteral("SELECT o.City FROM Orders o JOIN Orders p ON o.Customer = p.Customer");
    SqlStatementDialog handWritten(query("Orders", join), nullptr);
    // The source "Orders" exists here, so it is the join alone that the wizard cannot show.
    QVERIFY(manual(&handWritten));
    QCOMPARE(plainText(&handWritten), join);
}

QTEST_MAIN(tst_SqlStatementDialog)
#include "tst_SqlStatementDialog.moc"
