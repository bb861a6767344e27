// The main window with the jobs of two servers in the jobs pane, as a table (two alert jobs of
// different metadata selected: the warning picture and message in the status bar), grouped by
// status, and as small and large cards switched by the view actions, over the fake engine.
#include "ClientCoreFixture.h"
#include "JobsTestSupport.h"
#include "ProcessingTestSupport.h"

#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsGroupHeader.h"
#include "Client/JobsPane/JobsGroupView.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <memory>

using Client09::ClientCore;

namespace {

// Builds count jobs, J1 upward, for one server. The status goes round a list of six and the
// customer round three: of nine jobs J1, J5 and J7 are alerts, J1 and J7 with ACME and J5 with
// Globex. The test below selects J1 and J5 for that difference, so a changed list of statuses can
// break it.
QList<JobInfo09> demoJobs(ulong connection, const QString& serverName, int count)
{
    const QList<int> statuses {JobStatusAlert, JobStatusCompleted, JobStatusProcessing, JobStatusOnHold,
        JobStatusAlert, JobStatusSubmitted};
    QList<JobInfo09> jobs;
    for (int n = 0; n < count; ++n) {
        JobInfo09 job = JobsTest::serverJob(connection, QStringLiteral("J%1").arg(n + 1), statuses.at(n % statuses.size()));
        job.name = QStringLiteral("%1-order-%2.pdf").arg(serverName.toLower()).arg(n + 1);
        job.serverName = serverName;
        job.userName = QStringLiteral("operator");
        job.flowId = QStringLiteral("F1");
        job.pointId = QStringLiteral("P1");
        job.metadataXml = ProcessingTest::customerMetadata(n % 3 == 0 ? QStringLiteral("ACME") : QStringLiteral("Globex"));
        jobs << job;
    }
    return jobs;
}

} // namespace

class tst_JobsPaneScreenshots : public QObject
{
    Q_OBJECT

    Client09::JobsPane* pane() const { return ClientCore::jobsPane(); }

private slots:
    void initTestCase();
    // Destroys the client core while the test run is still going on, not later with the test
    // object.
    void cleanupTestCase() { m_fixture.reset(); }
    void tableAndGroupedByStatus();

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
};

void tst_JobsPaneScreenshots::initTestCase()
{
    GuiTest::useFixedFont();
    m_fixture = std::make_unique<ClientCoreTest::Fixture>();
    ClientCoreTest::clearSettings();
    // Written after the settings are cleared, which would wipe it, and before start(), so that the
    // pane comes up with the table as its current page.
    QSettings().setValue(QStringLiteral("Workspace/JobsView/ViewMode"), int(Client09::TableMode));
    m_fixture->start();
    m_fixture->engine()->addServer(QStringLiteral("First"));
    m_fixture->engine()->addServer(QStringLiteral("Second"));
}

void tst_JobsPaneScreenshots::tableAndGroupedByStatus()
{
    for (const auto& [connection, name] : {std::pair<ulong, QString> {JobsTest::kFirst, QStringLiteral("First")},
             std::pair<ulong, QString> {JobsTest::kSecond, QStringLiteral("Second")}}) {
        // sendEvent() delivers before it returns, so both servers' jobs have been handed to the
        // pane before the window is shown.
        ClientLib09::UserJobsArrivedEvent arrived(connection, QStringLiteral("operator"), {}, {}, {}, demoJobs(connection, name, 9));
        QCoreApplication::sendEvent(pane(), &arrived);
    }
    Client09::ClientWindow* window = m_fixture->core()->window();
    Client09::ClientActions* actions = m_fixture->core()->actions();
    window->resize(1200, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The cast gives null if the current page is no item view, which the next check catches before
    // the pointer is used.
    auto* table = qobject_cast<QAbstractItemView*>(pane()->currentWidget());
    QVERIFY(table);
    // Two servers with nine jobs each.
    QCOMPARE(table->model()->rowCount(), 18);
    // Two alert jobs whose customers differ.
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        // Rows are found by id because their order depends on the view's sorting. Both servers
        // number their jobs J1 to J9, so the whole id with its prefix is compared.
        const QString id = table->model()->index(row, 0).data(Client09::JobIdRole).toString();
        if (id == QLatin1String("101_J1") || id == QLatin1String("101_J5"))
            table->selectionModel()->select(table->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QVERIFY(!window->statusBar()->currentMessage().isEmpty());
    GUITEST_SCREENSHOT(window, "table");
    // The cards have nothing selected and warn of nothing; back at the table, its selection warns.
    actions->smallCardAction()->trigger();
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
    actions->tableViewAction()->trigger();
    // The table's selection was not touched since the switch to the cards, so the message can come
    // back only if the selection outlived that switch.
    QVERIFY(!window->statusBar()->currentMessage().isEmpty());

    // Pages are fetched by index: 2 is the grouped view here and 0 the cards below. The cast and
    // its check stop the test if the pages are reordered.
    auto* grouped = qobject_cast<Client09::JobsGroupView*>(pane()->widget(2));
    QVERIFY(grouped);
    // As the table header's "Group by" entry does.
    pane()->ChangeJobView(true);
    grouped->jobsHeader()->GroupByClicked(Client09::StatusColumn);
    // The cast gives both sides of the comparison the same pointer type.
    QCOMPARE(pane()->currentWidget(), static_cast<QWidget*>(grouped));
    QVERIFY(grouped->model()->rowCount() > 0);
    GUITEST_SCREENSHOT(window, "grouped-by-status");

    pane()->toggleDisplay(Client09::SmallCardsMode);
    QCOMPARE(pane()->currentIndex(), 0);
    // Runs the event loop for a while so that pending layout and painting are done before the
    // picture is taken.
    QTest::qWait(200);
    GUITEST_SCREENSHOT(window, "small-cards");

    // Each switch lays the cards again at once, in both directions.
    auto* cards = qobject_cast<QAbstractItemView*>(pane()->widget(0));
    QVERIFY(cards);
    // Handles the pending events once, then measures the second card. There is no retry, so a
    // layout that came later would yield the old height and fail the comparisons below.
    const auto rowHeight = [cards] {
        QCoreApplication::processEvents();
        return cards->visualRect(cards->model()->index(1, 0)).height();
    };
    const int small = rowHeight();
    actions->largeCardAction()->trigger();
    const int large = rowHeight();
    // Integer arithmetic: a small card of 41 pixels gives a limit of 61, so the large one needs at
    // least 62. The message prints both heights on failure.
    QVERIFY2(large > small * 3 / 2, qPrintable(QStringLiteral("%1 then %2").arg(small).arg(large)));
    QTest::qWait(200);
    GUITEST_SCREENSHOT(window, "large-cards-after-switch");
    actions->smallCardAction()->trigger();
    // Exact equality, so a switch back that keeps any part of the large layout fails.
    QCOMPARE(rowHeight(), small);
    QTest::qWait(200);
    GUITEST_SCREENSHOT(window, "small-cards-after-switch");
}

QTEST_MAIN(tst_JobsPaneScreenshots)
#include "tst_JobsPaneScreenshots.moc"
