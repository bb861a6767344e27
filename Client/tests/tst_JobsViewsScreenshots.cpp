// Screenshots under Xvfb of the jobs table and the grouped jobs view with 500 jobs, 20 of them in
// Alert: the default columns with the alert rows tinted, and one band per status.
#include "JobsTestSupport.h"
#include "JobsViewsTestSupport.h"

#include "Client/JobsPane/JobGroupFilterModel.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsGroupHeader.h"
#include "Client/JobsPane/JobsGroupModel.h"
#include "Client/JobsPane/JobsGroupView.h"
#include "Client/JobsPane/JobsTableHeader.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QModelIndex>
#include <QSettings>
#include <QTest>

using namespace Client09;

namespace {

constexpr int kJobs = 500;
constexpr int kAlerts = 20;

QList<JobInfo09> fiveHundredJobs()
{
    const QStringList kinds{"Brochure", "Invoice", "Poster", "Catalogue", "Flyer", "Report"};
    const QStringList users{"anna", "bert", "carla", "operator"};
    const QList<int> others{JobStatusCompleted, JobStatusProcessing, JobStatusSubmitted, JobStatusOnHold};
    const QDateTime start(QDate(2026, 11, 2), QTime(8, 0));
    QList<JobInfo09> jobs;
    for (int i = 0; i < kJobs; ++i) {
        const int status = i % (kJobs / kAlerts) == 7 ? int(JobStatusAlert) : others.at(i % others.size());
        JobInfo09 job = JobsTest::serverJob(i % 3 == 0 ? JobsTest::kSecond : JobsTest::kFirst,
                                            QStringLiteral("J%1").arg(i, 4, 10, QLatin1Char('0')), status);
        job.name = QStringLiteral("%1-%2.pdf").arg(kinds.at(i % kinds.size())).arg(i, 4, 10, QLatin1Char('0'));
        job.serverName = i % 3 == 0 ? QStringLiteral("Prepress") : QStringLiteral("Production");
        job.userName = users.at(i % users.size());
        job.submittedTo = QStringLiteral("Hot folder %1").arg(i % 4 + 1);
        const QDateTime initiated = start.addSecs(qint64(i) * 611);
        job.initiated = initiated.toString(QStringLiteral("dd/MM/yy HH:mm"));
        job.initiatedTime = uint(initiated.toSecsSinceEpoch());
        if (status == JobStatusAlert) {
            job.checkpointName = i % 2 ? QStringLiteral("Approve proof") : QStringLiteral("Check colours");
            job.pushConnections = {PushConnection(), PushConnection()};
        }
        if (i % 5 == 0)
            job.metadataXml = QStringLiteral("<Metadata/>");
        jobs << job;
    }
    return jobs;
}

} // namespace

class tst_JobsViewsScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tableWithAlertRows();
    void groupedByStatus();
    void tableAtFirstSight();
    void tableInFrenchAsAt800By600();
};

void tst_JobsViewsScreenshots::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
    GuiTest::useFixedFont();
}

void tst_JobsViewsScreenshots::init()
{
    QSettings().clear();
    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
}

void tst_JobsViewsScreenshots::cleanup()
{
    ClientLib09::ServerProxy::destroyInstance();
}

void tst_JobsViewsScreenshots::tableWithAlertRows()
{
    JobsViewsTest::Table table(960, 520);
    table.jobs.addJobs(fiveHundredJobs());
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.header().resetColumnOrder();
    // Sorted by status, descending: the Alert jobs come last; show where they start.
    table.view.scrollTo(table.proxy.index(kJobs - kAlerts - 8, 0), QAbstractItemView::PositionAtTop);
    table.view.selectRow(kJobs - kAlerts + 2);
    GUITEST_SCREENSHOT(&table.view, "table-500-jobs");
}

void tst_JobsViewsScreenshots::groupedByStatus()
{
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Status"), true);
    JobModel jobs;
    JobsGroupModel groups(&jobs);
    JobGroupFilterModel proxy;
    JobsViewsTest::setUpProxy(proxy, &groups);
    JobsGroupView view;
    view.setJobsModel(&proxy);
    jobs.addJobs(fiveHundredJobs());
    view.resize(960, 520);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.jobsHeader()->resetColumnOrder();
    // Every status band, the Alert jobs open.
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const QModelIndex group = proxy.index(row, 0);
        view.setFirstColumnSpanned(row, QModelIndex(), true);
        view.setExpanded(group, group.data(GroupKeyRole).toString() == QLatin1String("Status:Alert"));
    }
    GUITEST_SCREENSHOT(&view, "grouped-by-status");
}

// The table as a user first sees it, the widths left by an earlier session before any job had come:
// the demo's dates and names show whole while the last column has room.
void tst_JobsViewsScreenshots::tableAtFirstSight()
{
    {
        JobsViewsTest::Table earlier(1100, 420);
        earlier.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&earlier.view));
    }
    JobsViewsTest::Table table(1100, 420);
    table.jobs.addJobs(JobsViewsTest::demoJobs(30, {JobStatusSubmitted, JobStatusAlert, JobStatusAlert}));
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QTest::qWait(100);
    GUITEST_SCREENSHOT(&table.view, "table-at-first-sight");
}

// The table after a session sorted by a click on a title, started again in French, as wide as it is
// in a window of 800 by 600: the empty "Point de contrôle" and the stretched "Métadonnées" give up
// their room before the texts are cut.
void tst_JobsViewsScreenshots::tableInFrenchAsAt800By600()
{
    {
        JobsViewsTest::Table earlier(1100, 420);
        earlier.jobs.addJobs(JobsViewsTest::demoJobs(30, {JobStatusProcessing, JobStatusOnHold, JobStatusSubmitted}));
        earlier.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&earlier.view));
        earlier.view.sortByColumn(JobNameColumn, Qt::AscendingOrder);
    }
    const JobsViewsTest::FrenchTexts french;
    JobsViewsTest::Table table(560, 420);
    table.jobs.addJobs(JobsViewsTest::demoJobs(30, {JobStatusProcessing, JobStatusOnHold, JobStatusSubmitted}));
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QTest::qWait(100);
    GUITEST_SCREENSHOT(&table.view, "table-french-800x600");
}

QTEST_MAIN(tst_JobsViewsScreenshots)
#include "tst_JobsViewsScreenshots.moc"
