// The data source dialog and the SQL statement dialog as X draws them under the client's style
// sheet: the statement dialog in wizard mode (with sample jobs and a validated value) and in manual
// mode (with its error line), for people to look at.
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/PropertiesExplorer/Databases/DataSourceDialog.h"
#include "GuiLib/PropertiesExplorer/Databases/DataSourceProperties.h"
#include "GuiLib/PropertiesExplorer/Databases/SqlStatementDialog.h"
#include "GuiLib/PropertiesExplorer/tests/DatabaseTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

class tst_DatabaseEditorScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_host.reset(); }

    void dataSources();
    void sqlStatement_data();
    void sqlStatement();
    void sqlStatementWithoutTables();
    void sqlStatementWithNoTableChosen();

private:
    std::unique_ptr<DatabaseTesting::SqliteDatabaseHost> m_host;
};

void tst_DatabaseEditorScreenshots::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    GuiLib::loadApplicationStyleSheet(qApp);
    m_host = std::make_unique<DatabaseTesting::SqliteDatabaseHost>(
        QStringLiteral("Orders"),
        QStringList{"CREATE TABLE Orders (Customer TEXT, Total INTEGER, City TEXT)",
                    "CREATE TABLE Stock (Item TEXT, Count INTEGER)",
                    "INSERT INTO Orders VALUES ('O''Neil', 150, 'Cork'), ('Smith', 200, 'York')"});
    m_host->setValue(QStringLiteral("ExternalData/DatabaseConnections"),
                     DatabaseTesting::dataSourceList({"Orders", "Archive"}));
    m_host->addSampleJob({"0A1", "brochure.pdf", 120000, "obj-1", "Check"});
    m_host->addSampleJob({"0B2", "flyer.pdf", 64000, "obj-2", "Approve"});
}

void tst_DatabaseEditorScreenshots::dataSources()
{
    DataSourceFields sources;
    QVCore::FlowObjectField orders = sources.createDataSourceField(QStringLiteral("Orders"));
    orders.setProperty(QStringLiteral("Description"), QStringLiteral("The order desk's database"));
    orders.setProperty(QStringLiteral("DSN"), QStringLiteral("orders-dsn"));
    orders.setProperty(QStringLiteral("Username"), QStringLiteral("clerk"));
    orders.setProperty(QStringLiteral("Password"), GuiLib::scrambleDataSourcePassword(QStringLiteral("s3cret")));
    sources.createDataSourceField(QStringLiteral("Archive"));
    // At the size it opens at.
    GuiLib::DataSourceDialog dialog(sources.toXmlString(), nullptr);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("data-sources"));
    // The list leaves the form the room its values need.
    QVERIFY(EditorDialogTesting::showsWholeText(&dialog, QStringLiteral("The order desk's database")));
}

void tst_DatabaseEditorScreenshots::sqlStatement_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("name");

    QTest::newRow("wizard") << "SELECT City FROM Orders WHERE Customer = 'O''Neil' AND Total > '100'"
                            << "sql-statement-wizard";
    QTest::newRow("manual") << "SELECT City FROM Orders o JOIN Stock s ON s.Item = o.Customer"
                            << "sql-statement-manual";
}

void tst_DatabaseEditorScreenshots::sqlStatement()
{
    QFETCH(QString, statement);
    QFETCH(QString, name);
    SqlStatementDialog dialog(Variable(QStringLiteral("Database.Query"),
                                       {{QStringLiteral("Connection"), QStringLiteral("Orders")},
                                        {QStringLiteral("SQL"), statement}}),
                              nullptr);
    dialog.findChild<QTableView*>(QStringLiteral("sampleJobsView"))->selectRow(0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton*>(QStringLiteral("validatePushButton"))->click();
    GUITEST_SCREENSHOT(&dialog, name);
}

// A data source that lists no tables: nothing is chosen, so there is no statement; OK is off and the
// note beside it says why.
void tst_DatabaseEditorScreenshots::sqlStatementWithoutTables()
{
    SqlStatementDialog dialog(Variable(QStringLiteral("Database.Query"),
                                       {{QStringLiteral("Connection"), QStringLiteral("Archive")},
                                        {QStringLiteral("SQL"), QString()}}),
                              nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->isEnabled());
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("sql-statement-without-tables"));
}

// A secret's statement: its data source lists tables, none is chosen yet.
void tst_DatabaseEditorScreenshots::sqlStatementWithNoTableChosen()
{
    SqlStatementDialog dialog(Variable(QStringLiteral("Database.Query"),
                                       {{QStringLiteral("Connection"), QString()}, {QStringLiteral("SQL"), QString()}}),
                              nullptr, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(dialog.findChild<ReasonNote*>(QStringLiteral("okReason"))->reason(), QStringLiteral("Choose a table."));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("sql-statement-no-table-chosen"));
}

QTEST_MAIN(tst_DatabaseEditorScreenshots)
#include "tst_DatabaseEditorScreenshots.moc"
