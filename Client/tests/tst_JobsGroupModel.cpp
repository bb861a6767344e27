// The grouped jobs model over the job model, and the grouped proxy over it, both always under
// QAbstractItemModelTester: group order and nesting, jobs moving between groups, empty group
// values, regrouping, and the batching of changes.
#include "JobsTestSupport.h"
#include "JobsViewsTestSupport.h"

#include "Client/JobsPane/JobGroupFilterModel.h"
#include "Client/JobsPane/JobGroupNode.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsGroupModel.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Client09;
using JobsTest::kFirst;
using JobsTest::kSecond;
using JobsTest::serverJob;
using JobsViewsTest::groupRow;
using JobsViewsTest::jobOn;
using JobsViewsTest::setUpProxy;

namespace {

// Only stores the choice, so call it before the group model is constructed or follow it with
// ReGroupItems(). Regrouping tests rely on an existing model keeping its rows until then.
void groupBy(const QStringList& columns)
{
    QSettings settings;
    // Removing a QSettings key also removes the keys below it, so columns chosen by an earlier
    // call do not linger. An empty list therefore means no grouping at all.
    settings.remove(QStringLiteral("JobsPane/ShownColumnGroup"));
    for (const QString& column : columns)
        settings.setValue(QStringLiteral("JobsPane/ShownColumnGroup/") + column, true);
}

// The rows under the parent: a group row as its key, a job row as its id.
QStringList rowsUnder(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // A group key carries its column name, as in "Type:" for an empty value, so a group row
        // has a non-empty key and an empty key marks a job row.
        const QString key = index.data(GroupKeyRole).toString();
        rows << (key.isEmpty() ? index.data(JobIdRole).toString() : key);
    }
    return rows;
}

} // namespace

// Fixture for the three stacked models. Qt Test runs init() before and cleanup() after each test
// function and each data row, so a test begins by calling start() and finds fresh models.
class tst_JobsGroupModel : public QObject
{
    Q_OBJECT

private:
    // The model with the grouping, a grouped proxy over it, both under testers.
    void start(const QStringList& columns);

    // Bottom of the stack: the group model is built over a raw pointer to this one and the proxy
    // over the group model, so the three are declared in that order and taken down in reverse.
    std::unique_ptr<JobModel> m_jobs;
    std::unique_ptr<JobsGroupModel> m_groups;
    std::unique_ptr<JobGroupFilterModel> m_proxy;
    // One tester per checked model. They point at the models without owning them and have to go
    // first.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statusGroupsAscendWhileTheViewSortsDescending();
    void levelsFollowTheColumnOrder();
    void statusChangeMovesTheJobAndEmptiedGroupGoes();
    void emptyTransferredAndUnknownTypeGroups();
    void withoutGroupingJobsAreTheRootsRows();
    void regroupingIsAResetInIdOrder();
    void regroupingKeepsIdOrderThroughArrivalsAndRemovals_data();
    void regroupingKeepsIdOrderThroughArrivalsAndRemovals();
    void batchOfChangesIsOnePass();
    void removedJobsTakeEmptiedGroupsWithThem();
    void rolesOfGroupAndJobRows();
    void groupRowShowsWhileOneOfItsJobsPasses();
};

void tst_JobsGroupModel::initTestCase()
{
    // A default-constructed QSettings finds its storage by these two names. They are set here
    // because init() clears the settings right afterwards, before the first test.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
}

void tst_JobsGroupModel::init()
{
    // Grouping lives in the settings, so without this a test would start with the columns chosen
    // by the one before it.
    QSettings().clear();
    // The fake is installed before start() builds the models and is destroyed after them in
    // cleanup().
    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
}

void tst_JobsGroupModel::cleanup()
{
    // Dependents go first: the testers watch the models, the proxy reads the group model, and that
    // one reads the job model.
    m_testers.clear();
    m_proxy.reset();
    m_groups.reset();
    m_jobs.reset();
    ClientLib09::ServerProxy::destroyInstance();
}

void tst_JobsGroupModel::start(const QStringList& columns)
{
    // No ReGroupItems() follows here, so the grouping has to be stored before the group model is
    // constructed.
    groupBy(columns);
    m_jobs = std::make_unique<JobModel>();
    m_groups = std::make_unique<JobsGroupModel>(m_jobs.get());
    m_proxy = std::make_unique<JobGroupFilterModel>();
    setUpProxy(*m_proxy, m_groups.get());
    // The testers attach while the models are still empty, so they watch the insertions from the
    // first job on. In Fatal mode an inconsistent signal or index aborts the run. The casts give
    // both pointers one type, which the braced list needs.
    for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(m_groups.get()),
                                      static_cast<QAbstractItemModel*>(m_proxy.get())}) {
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
}

void tst_JobsGroupModel::statusGroupsAscendWhileTheViewSortsDescending()
{
    start({"Status"});
    // Sorted before the jobs come, so the groups arrive one by one in the sorted proxy.
    m_proxy->sort(StatusColumn, Qt::DescendingOrder);
    // Three arrivals out of order: Processing comes first, On hold has to go in before it, and the
    // last batch adds Alert and Completed ahead of both and Submitted behind.
    m_jobs->addJobs({jobOn(kFirst, "p", JobStatusProcessing, "A")});
    m_jobs->addJobs({jobOn(kFirst, "h", JobStatusOnHold, "A")});
    m_jobs->addJobs({jobOn(kFirst, "c", JobStatusCompleted, "A"), jobOn(kFirst, "a", JobStatusAlert, "A"),
                     jobOn(kFirst, "s", JobStatusSubmitted, "A"), jobOn(kFirst, "a2", JobStatusAlert, "A")});
    const QStringList ascending{"Status:Alert", "Status:Completed", "Status:On hold", "Status:Processing",
                                "Status:Submitted"};
    QCOMPARE(rowsUnder(*m_groups), ascending);
    QCOMPARE(rowsUnder(*m_proxy), ascending);
    // Ids are the server's prefix, the underscore and the name: 101 for kFirst and 102 for
    // kSecond. Within a group the jobs stand in id order.
    QCOMPARE(rowsUnder(*m_groups, groupRow(*m_groups, "Status:Alert")), (QStringList{"101_a", "101_a2"}));
    QCOMPARE(m_groups->groupColumns(), QStringList{"Status"});

    m_proxy->sort(StatusColumn, Qt::AscendingOrder);
    QCOMPARE(rowsUnder(*m_proxy), ascending);
    m_proxy->sort(JobNameColumn, Qt::DescendingOrder);
    QCOMPARE(rowsUnder(*m_proxy), ascending);
    // The sort direction acts inside the group only: descending by name puts a2 before a, while
    // the group rows above keep their ascending order.
    QCOMPARE(rowsUnder(*m_proxy, groupRow(*m_proxy, "Status:Alert")), (QStringList{"101_a2", "101_a"}));
}

void tst_JobsGroupModel::levelsFollowTheColumnOrder()
{
    // Chosen Server first, then Status: the levels still follow the columns (Status is column 1).
    start({"Server", "Status"});
    QCOMPARE(m_groups->groupColumns(), (QStringList{"Status", "Server"}));
    m_jobs->addJobs({jobOn(kFirst, "a", JobStatusAlert, "First"), jobOn(kSecond, "b", JobStatusAlert, "Second"),
                     jobOn(kSecond, "c", JobStatusCompleted, "Second")});
    QCOMPARE(rowsUnder(*m_groups), (QStringList{"Status:Alert", "Status:Completed"}));
    // This index is not persistent. It can be reused below because nothing changes the model
    // between here and the last check.
    const QModelIndex alert = groupRow(*m_groups, "Status:Alert");
    QCOMPARE(rowsUnder(*m_groups, alert), (QStringList{"Server:First", "Server:Second"}));
    const QModelIndex second = groupRow(*m_groups, "Server:Second", alert);
    QCOMPARE(rowsUnder(*m_groups, second), QStringList{"102_b"});
    // Depth counts from 1 at the top level: a Status group is 1, the Server group inside it 2, and
    // the job below that 3.
    QCOMPARE(second.data(GroupDepthRole).toInt(), 2);
    QCOMPARE(m_groups->index(0, 0, second).data(GroupDepthRole).toInt(), 3);
}

void tst_JobsGroupModel::statusChangeMovesTheJobAndEmptiedGroupGoes()
{
    start({"Status"});
    m_jobs->addJobs({jobOn(kFirst, "a", JobStatusAlert, "A"), jobOn(kFirst, "c", JobStatusCompleted, "A")});
    QSignalSpy layouts(m_groups.get(), &QAbstractItemModel::layoutChanged);
    m_jobs->markJobsProcessing({QStringLiteral("101_a")});
    // Gathered until control returns to the event loop.
    QCOMPARE(rowsUnder(*m_groups), (QStringList{"Status:Alert", "Status:Completed"}));
    // QTRY_COMPARE runs the event loop while it waits, which lets the gathered change be placed.
    // Alert held just the one job and disappears; Processing is created for it.
    QTRY_COMPARE(rowsUnder(*m_groups), (QStringList{"Status:Completed", "Status:Processing"}));
    QCOMPARE(rowsUnder(*m_groups, groupRow(*m_groups, "Status:Processing")), QStringList{"101_a"});
    QCOMPARE(rowsUnder(*m_proxy), (QStringList{"Status:Completed", "Status:Processing"}));
    // The move is made by inserting and removing rows. A layout change would give the right rows
    // too, so the spy is what tells the two apart.
    QCOMPARE(layouts.count(), 0);
}

void tst_JobsGroupModel::emptyTransferredAndUnknownTypeGroups()
{
    start({"Type", "Transferred"});
    JobInfo09 unknown = jobOn(kFirst, "u", JobStatusSubmitted, "A");
    // This type counts as no type: the group value is empty, which gives the key "Type:", and that
    // key sorts ahead of "Type:pdf".
    unknown.fileInfo.fileType = QStringLiteral("<UNKNOWN>");
    m_jobs->addJobs({unknown, jobOn(kFirst, "p", JobStatusSubmitted, "A")});
    QCOMPARE(rowsUnder(*m_groups), (QStringList{"Type:", "Type:pdf"}));
    const QModelIndex untyped = groupRow(*m_groups, "Type:");
    QCOMPARE(rowsUnder(*m_groups, untyped), QStringList{"Transferred:"});
    // An empty value still gets its own group on each level, so the job sits below "Type:" and
    // then "Transferred:" instead of moving up a level.
    const QModelIndex leaf = m_groups->index(0, TransferredColumn, groupRow(*m_groups, "Transferred:", untyped));
    QCOMPARE(leaf.data(JobIdRole).toString(), QStringLiteral("101_u"));
    QCOMPARE(leaf.data().toString(), QString());
    // Cell text and group value are separate: the cell reads "undefined" where groupValue()
    // returns an empty string for the same job.
    QCOMPARE(leaf.siblingAtColumn(TypeColumn).data().toString(), QStringLiteral("undefined"));
    QCOMPARE(JobsGroupModel::groupValue(QStringLiteral("Type"), unknown), QString());
    // A column name that is not known yields an empty value, the same result as a job without one.
    QCOMPARE(JobsGroupModel::groupValue(QStringLiteral("No such column"), unknown), QString());
}

void tst_JobsGroupModel::withoutGroupingJobsAreTheRootsRows()
{
    start({});
    m_jobs->addJobs({jobOn(kFirst, "a", JobStatusAlert, "A"), jobOn(kFirst, "b", JobStatusSubmitted, "A")});
    QCOMPARE(rowsUnder(*m_groups), (QStringList{"101_a", "101_b"}));
    m_jobs->markJobsProcessing({QStringLiteral("101_a")});
    // The spy may be created after the change, because the report is held back until the event
    // loop runs.
    QSignalSpy changed(m_groups.get(), &QAbstractItemModel::dataChanged);
    QTRY_COMPARE(changed.count(), 1);
    // With no groups a status change has nowhere to move the job, so the row stays in place and
    // only its data is reported.
    QCOMPARE(rowsUnder(*m_groups), (QStringList{"101_a", "101_b"}));
    QCOMPARE(m_groups->index(0, StatusColumn).data().toString(), QStringLiteral("Processing"));
}

void tst_JobsGroupModel::regroupingIsAResetInIdOrder()
{
    start({});
    m_jobs->addJobs({jobOn(kSecond, "z", JobStatusAlert, "B"), jobOn(kFirst, "y", JobStatusAlert, "A"),
                     jobOn(kFirst, "x", JobStatusCompleted, "A")});
    groupBy({"Status"});
    QSignalSpy resets(m_groups.get(), &QAbstractItemModel::modelReset);
    // groupBy() alone has not touched the model, so the spy set up just above catches the single
    // reset made here.
    m_groups->ReGroupItems();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(rowsUnder(*m_groups), (QStringList{"Status:Alert", "Status:Completed"}));
    // 102_z was added before 101_y, yet stands after it: regrouping orders by id, not by arrival.
    QCOMPARE(rowsUnder(*m_groups, groupRow(*m_groups, "Status:Alert")), (QStringList{"101_y", "102_z"}));
    QCOMPARE(rowsUnder(*m_proxy), (QStringList{"Status:Alert", "Status:Completed"}));
}

void tst_JobsGroupModel::regroupingKeepsIdOrderThroughArrivalsAndRemovals_data()
{
    // Steps: "+a.1 b.1*" adds jobs in one batch (the id is the name before the dot, so "a.1" and
    // "a.2" share an id; "*" makes a job Alert), "-a.1" removes the job of that name, "=Status"
    // chooses the grouping columns, "r" regroups. A last regrouping follows the steps; the jobs then
    // stand in id order under their groups, equal ids in row order. Group rows show as their keys.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");
    // After the first regrouping a.1 and c.1 stand in order. The later b.1, a.2 and a.3 must be
    // merged in between, with a.2 and a.3 behind a.1 because they share its id and have later
    // rows.
    QTest::newRow("arrivals over batches") << QStringList{"+c.1 a.1", "r", "+b.1 a.2", "+a.3"}
                                           << QStringList{"a.1", "a.2", "a.3", "b.1", "c.1"};
    QTest::newRow("removal after regrouping") << QStringList{"+c.1 a.1 b.1", "r", "-a.1", "+a.2"}
                                              << QStringList{"a.2", "b.1", "c.1"};
    // b.1 is removed while a.1 and b.2 have arrived but not yet been through a regrouping; b.2 has
    // the same id and must survive.
    QTest::newRow("removal while arrivals wait") << QStringList{"+c.1 b.1", "r", "+a.1 b.2", "-b.1"}
                                                 << QStringList{"a.1", "b.2", "c.1"};
    // Of four ordered jobs only b.1 is left, and the new a.2 and c.2 belong on either side of it.
    QTest::newRow("most jobs removed") << QStringList{"+a.1 b.1 c.1 d.1", "r", "-a.1", "-c.1", "-d.1", "+a.2 c.2"}
                                       << QStringList{"a.2", "b.1", "c.2"};
    // No "r" step here: b.1 comes and goes before the first regrouping, which must not meet it
    // again.
    QTest::newRow("arrival removed before regrouping") << QStringList{"+b.1", "+a.1", "-b.1", "+b.2"}
                                                       << QStringList{"a.1", "b.2"};
    // Removing the middle one of three equal ids must leave a.1 and a.3 in their order, with a.4
    // last.
    QTest::newRow("one of equal ids removed") << QStringList{"+a.1 a.2 a.3", "r", "-a.2", "+a.4"}
                                              << QStringList{"a.1", "a.3", "a.4"};
    // Grouped, then flat, then grouped again by the last regrouping. The starred c.1, b.1 and a.2
    // end under Alert in id order, and the plain a.1 under Submitted.
    QTest::newRow("regrouped from groups to none and back")
        << QStringList{"+c.1* a.1 b.1*", "=Status", "r", "=", "r", "+a.2*", "=Status"}
        << QStringList{"Status:Alert", "a.2", "b.1", "c.1", "Status:Submitted", "a.1"};
}

void tst_JobsGroupModel::regroupingKeepsIdOrderThroughArrivalsAndRemovals()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    start({});
    for (const QString& step : std::as_const(steps)) {
        // For "=" and "r" this is an empty string; the "=" branch below turns it into an empty
        // column list, which switches grouping off.
        const QString argument = step.mid(1);
        if (step.startsWith(QLatin1Char('+'))) {
            QList<JobInfo09> batch;
            for (QString name : argument.split(QLatin1Char(' '))) {
                // The star is read and then stripped before the id and the name are made, so the
                // expected rows are written without it.
                const bool alert = name.endsWith(QLatin1Char('*'));
                name.remove(QLatin1Char('*'));
                // "a.2" passes just "a" on for the id, which is how several jobs come to share
                // one.
                JobInfo09 job = serverJob(kFirst, name.section(QLatin1Char('.'), 0, 0),
                    alert ? JobStatusAlert : JobStatusSubmitted);
                // The full name is put back so that jobs with equal ids can be told apart when
                // removing and when comparing.
                job.name = name;
                batch << job;
            }
            m_jobs->addJobs(batch);
        } else if (step.startsWith(QLatin1Char('-'))) {
            // Searched by name because an id may belong to several jobs. The loop stops at the
            // removal, since the rows behind it have shifted.
            for (int row = 0; row < m_jobs->rowCount(); ++row) {
                if (m_jobs->itemAt(row)->job().name == argument) {
                    m_jobs->removeItem(m_jobs->itemAt(row));
                    break;
                }
            }
        } else if (step.startsWith(QLatin1Char('='))) {
            groupBy(argument.isEmpty() ? QStringList() : QStringList{argument});
        } else {
            m_groups->ReGroupItems();
        }
    }
    m_groups->ReGroupItems();
    QStringList shown;
    // Depth-first, a group's key before its jobs. It is a std::function because the lambda calls
    // itself through the captured name; job rows have no children and end the recursion.
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < m_groups->rowCount(parent); ++row) {
            const QModelIndex index = m_groups->index(row, 0, parent);
            const QString key = index.data(GroupKeyRole).toString();
            // Shows the record's name instead of the id, as equal ids would hide a wrong order
            // among them.
            shown << (key.isEmpty() ? index.data(JobRecordRole).value<JobInfo09>().name : key);
            walk(index);
        }
    };
    walk(QModelIndex());
    QCOMPARE(shown, rows);
}

void tst_JobsGroupModel::batchOfChangesIsOnePass()
{
    start({"Status"});
    QList<JobInfo09> jobs;
    for (int i = 0; i < 10; ++i)
        jobs << jobOn(kFirst, QStringLiteral("a%1").arg(i), JobStatusAlert, "A");
    jobs << jobOn(kFirst, "c", JobStatusCompleted, "A");
    m_jobs->addJobs(jobs);

    // The spies are created after the jobs were added, so they count the signals of the changes
    // alone.
    QSignalSpy inserted(m_groups.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_groups.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(m_groups.get(), &QAbstractItemModel::dataChanged);
    // Five move to Processing, the others change in place (metadata arrives), some twice.
    m_jobs->markJobsProcessing({"101_a1", "101_a3", "101_a5", "101_a7", "101_a9"});
    QMap<QString, QString> metadata;
    // The five jobs that stay, plus 101_a3, which also moves. Together with the second update
    // below, several jobs have more than one change waiting.
    for (const char* id : {"101_a0", "101_a2", "101_a4", "101_a6", "101_a8", "101_a3"})
        metadata.insert(QString::fromLatin1(id), QStringLiteral("<Metadata/>"));
    m_jobs->updateMetadata(metadata);
    m_jobs->updateMetadata(metadata);
    QCOMPARE(inserted.count(), 0);
    // Places the gathered changes at once, without waiting for the event loop, so the signals can
    // be counted right here.
    m_groups->applyPendingChanges();

    // One new group and one insertion of the five into it; five removals.
    QCOMPARE(inserted.count(), 2);
    // Arguments 1 and 2 of rowsInserted are the first and last row: 0 to 4 is the five jobs in one
    // signal.
    QCOMPARE(inserted.at(1).at(1).toInt(), 0);
    QCOMPARE(inserted.at(1).at(2).toInt(), 4);
    // The movers stood at rows 1, 3, 5, 7 and 9 among jobs that stay. No two are adjacent, so each
    // takes a removal of its own.
    QCOMPARE(removed.count(), 5);
    // The jobs that stayed: one report over their group's rows.
    QCOMPARE(changed.count(), 1);
    // Rows 0 to 4 are those left in Alert after the removals. 101_a3 gets no report of its own
    // although its metadata changed, because it was inserted anew.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 4);
    QCOMPARE(rowsUnder(*m_groups, groupRow(*m_groups, "Status:Processing")),
             (QStringList{"101_a1", "101_a3", "101_a5", "101_a7", "101_a9"}));
    QCOMPARE(rowsUnder(*m_groups, groupRow(*m_groups, "Status:Alert")),
             (QStringList{"101_a0", "101_a2", "101_a4", "101_a6", "101_a8"}));

    // Nothing left over for the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(changed.count(), 1);
}

void tst_JobsGroupModel::removedJobsTakeEmptiedGroupsWithThem()
{
    start({"Status", "Server"});
    m_jobs->addJobs({jobOn(kFirst, "a", JobStatusAlert, "A"), jobOn(kSecond, "b", JobStatusAlert, "B"),
                     jobOn(kFirst, "c", JobStatusCompleted, "A")});
    // Leaves a change waiting for 101_a, still shown under Alert.
    m_jobs->markJobsProcessing({QStringLiteral("101_a")});
    // Removed before its change was placed.
    m_jobs->removeItem(m_jobs->findItem(QStringLiteral("101_a")));
    // The job was the last one in Server:A below Alert, so that group goes at once, while Alert
    // stays for 102_b.
    QCOMPARE(rowsUnder(*m_groups, groupRow(*m_groups, "Status:Alert")), QStringList{"Server:B"});
    m_jobs->removeItem(m_jobs->findItem(QStringLiteral("101_c")));
    // 101_c was alone on both levels: its Server group empties, and with it Completed.
    QCOMPARE(rowsUnder(*m_groups), QStringList{"Status:Alert"});
    // Lets the pass asked for by the status change run now that its job is gone; it must not bring
    // back a row or create Processing.
    QCoreApplication::processEvents();
    QCOMPARE(rowsUnder(*m_groups), QStringList{"Status:Alert"});
    QVERIFY(!m_groups->leafOf(QStringLiteral("101_a")));
    QVERIFY(m_groups->leafOf(QStringLiteral("102_b")));
}

void tst_JobsGroupModel::rolesOfGroupAndJobRows()
{
    start({"Status"});
    JobInfo09 record = jobOn(kFirst, "a", JobStatusAlert, "A");
    record.fileInfo.size = 2048;
    record.fileInfo.sizeKnown = true;
    m_jobs->addJobs({record});
    const QModelIndex group = groupRow(*m_groups, "Status:Alert");
    const QModelIndex leaf = m_groups->index(0, SizeColumn, group);
    const QModelIndex source = m_jobs->index(0, SizeColumn);
    for (int column : {int(JobNameColumn), int(StatusColumn), int(SizeColumn)}) {
        // A group row answers display and sort with an empty string in these columns, while a job
        // row hands on what the job model gives for the same column.
        QCOMPARE(group.siblingAtColumn(column).data(), QVariant(QString()));
        QCOMPARE(group.siblingAtColumn(column).data(JobSortRole), QVariant(QString()));
        QCOMPARE(leaf.siblingAtColumn(column).data(), source.siblingAtColumn(column).data());
        QCOMPARE(leaf.siblingAtColumn(column).data(JobSortRole), source.siblingAtColumn(column).data(JobSortRole));
    }
    // A group row has no record, so this role is another way to tell it from a job row.
    QVERIFY(!group.data(JobRecordRole).isValid());
    QCOMPARE(leaf.data(JobRecordRole).value<JobInfo09>().id, QStringLiteral("101_a"));
    QCOMPARE(group.data(GroupDepthRole).toInt(), 1);
    QCOMPARE(leaf.data(GroupKeyRole).toString(), QString());
    const auto alignment = [](const QModelIndex& index) { return index.data(Qt::TextAlignmentRole).value<Qt::Alignment>(); };
    QCOMPARE(alignment(leaf), Qt::AlignRight | Qt::AlignVCenter);
    // Alignment depends on the column, not the kind of row: a group row is right-aligned under
    // Dimensions just as a job row is under Size.
    QCOMPARE(alignment(group.siblingAtColumn(DimensionsColumn)), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(alignment(leaf.siblingAtColumn(StatusColumn)), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(m_groups->headerData(UserColumn, Qt::Horizontal, ColumnKeyRole).toString(), QStringLiteral("User"));
    QVERIFY(!m_groups->headerData(0, Qt::Vertical).isValid());
}

void tst_JobsGroupModel::groupRowShowsWhileOneOfItsJobsPasses()
{
    start({"Status"});
    m_jobs->addJobs({jobOn(kFirst, "abc", JobStatusAlert, "A"), jobOn(kFirst, "other", JobStatusAlert, "A"),
                     jobOn(kFirst, "done", JobStatusCompleted, "A")});
    SearchWidget search(nullptr, 190);
    // Restricts the match to the job name. With "abc" one of the two Alert jobs passes and the
    // Completed one does not, so that group is hidden.
    search.settingsAction(SearchWidget::JobNameField)->setChecked(true);
    search.setText(QStringLiteral("abc"));
    m_proxy->setSearchWidget(&search);
    m_proxy->RefreshModel();
    QCOMPARE(rowsUnder(*m_proxy), QStringList{"Status:Alert"});
    QCOMPARE(rowsUnder(*m_proxy, groupRow(*m_proxy, "Status:Alert")), QStringList{"101_abc"});

    // A passing job arrives in a hidden group, one moves into it: the group shows.
    m_jobs->addJobs({jobOn(kFirst, "abcd", JobStatusCompleted, "A")});
    QCOMPARE(rowsUnder(*m_proxy), (QStringList{"Status:Alert", "Status:Completed"}));
    m_jobs->markJobsProcessing({QStringLiteral("101_abc")});
    m_groups->applyPendingChanges();
    // 101_abc has left Alert, where only "other" remains and fails the search, so Alert hides
    // while the new Processing group shows.
    QCOMPARE(rowsUnder(*m_proxy), (QStringList{"Status:Completed", "Status:Processing"}));

    search.setText(QString());
    m_proxy->RefreshModel();
    // An empty search passes all jobs, and Alert returns because the filter had only hidden it.
    QCOMPARE(rowsUnder(*m_proxy), (QStringList{"Status:Alert", "Status:Completed", "Status:Processing"}));
    // The search widget is local and is destroyed at the end of this function, while the proxy
    // lives until cleanup(), so its pointer is cleared first.
    m_proxy->setSearchWidget(nullptr);
}

// The class with Q_OBJECT is declared in a .cpp, so the generated moc code has to be included
// below, after the declaration.
QTEST_MAIN(tst_JobsGroupModel)
#include "tst_JobsGroupModel.moc"
