// The jobs pane's results, action states and job actions in the main window over the fake engine.
#include "ClientCoreFixture.h"
#include "JobsPaneTestSupport.h"
#include "JobsTestSupport.h"
#include "ProcessingTestSupport.h"

#include "Client/JobsPane/FilterList.h"
#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsGroupModel.h"
#include "Client/JobsPane/JobsTableHeader.h"
#include "Client/JobsPane/JobsTableView.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

using ClientLib09::FakeServerProxy;
using Client09::ClientCore;
using Client09::JobsDownloader;
using Client09::JobsPane;
using GuiTest::ModalDialogDriver;
using GuiTest::ScriptedFileChooser;
using JobsPaneTest::expectBox;

namespace {

// Upper bound for waits on queued or answered work, also handed to the modal driver. The QTRY
// macros stop as soon as their condition holds, so a larger value costs time only in a failing
// run.
constexpr int kActionWaitMs = 10000;
using JobsTest::kFirst;
using JobsTest::kSecond;

// The name is the prefix in lower case, so job A is a.pdf, the name the expected message boxes
// quote and finishDownload() places its content under. The flow and the point are the same for
// every record, so a test that needs jobs to differ in anything but id, name, connection or status
// sets that itself.
JobInfo09 job(ulong connection, const QString& prefix, int status = JobStatusAlert)
{
    JobInfo09 record = JobsTest::serverJob(connection, prefix, status);
    record.name = prefix.toLower() + QStringLiteral(".pdf");
    record.flowId = QStringLiteral("F1");
    record.pointId = QStringLiteral("P1");
    return record;
}

} // namespace

// Each test feeds the pane events as the engine would send them, then reads the rows, the enabled
// actions and the fake engine's call log. Dialogs are answered by m_driver and file choosers by
// m_chooser. Their answers have to be set before the step that opens the dialog, because a modal
// dialog holds that step until it is closed.
class tst_JobActions : public QObject
{
    Q_OBJECT

    ClientCore* core() const { return m_fixture->core(); }
    FakeServerProxy* engine() const { return m_fixture->engine(); }
    JobsPane* pane() const { return ClientCore::jobsPane(); }
    // The page shown now, not a fixed view: grouping the table switches the pane to another page,
    // so a pointer taken before that is the wrong view afterwards. The result is null if the page
    // is not an item view.
    QAbstractItemView* view() const { return qobject_cast<QAbstractItemView*>(pane()->currentWidget()); }
    Client09::ClientActions* actions() const { return core()->actions(); }
    QProgressBar* busyBar() const { return core()->window()->statusBar()->findChild<QProgressBar*>(); }

    // sendEvent() runs the pane's handler before it returns and leaves the event with the caller,
    // so the event may live on the stack. On return the answer has been handled, but its rows may
    // still wait for the batch window. The obsolete entries are bare prefixes: "C" delivered for
    // kFirst drops 101_C.
    void deliver(ulong connection, const QList<JobInfo09>& jobs, const QStringList& obsolete = {})
    {
        ClientLib09::UserJobsArrivedEvent arrived(connection, QStringLiteral("operator"), obsolete, {}, {}, jobs);
        QCoreApplication::sendEvent(pane(), &arrived);
    }
    // Notes the size of each active-jobs id set handed on.
    QMetaObject::Connection recordActiveSetSizes(QList<int>* sizes)
    {
        // The lambda keeps the caller's pointer and is bound to the test object, which outlives
        // the test function. The caller therefore has to disconnect the returned connection before
        // its list goes out of scope.
        return connect(Client09::Messanger::instance(), &Client09::Messanger::filterList, this,
            [sizes](Client09::Filters kind, Client09::FilterList* jobs) {
                // The signal carries other kinds of filter too; counting them would add sizes the
                // tests do not expect.
                if (kind == Client09::ActiveJobsFilter)
                    *sizes << int(jobs->ids.size());
            });
    }
    // Selects the rows of the jobs in the table.
    void select(const QStringList& ids)
    {
        // Cleared first, so that the selection ends as exactly the given ids. Ids without a row
        // are passed over silently.
        view()->clearSelection();
        QAbstractItemModel* model = view()->model();
        // Walks the top-level rows only, which suits the table; jobs that sit under a group row
        // would not be found.
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (ids.contains(index.data(Client09::JobIdRole).toString()))
                view()->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // The rows of the card, table and grouped views in their order, each job as its id and each group
    // as its text and whether it is open, followed by the metadata requests made; once the grouped
    // model's queued changes are in.
    QStringList paneOutcome() const
    {
        // Delivers what is already queued without spinning the event loop, so a test can look at
        // the state before an open batch window closes.
        QCoreApplication::sendPostedEvents();
        QStringList outcome;
        // Goes through all pages, shown or not. The page line tells the same job's rows in
        // different views apart and lets a test cut out one page, such as "page 2" for the grouped
        // view.
        for (int page = 0; page < pane()->count(); ++page) {
            auto* view = qobject_cast<QAbstractItemView*>(pane()->widget(page));
            outcome << QStringLiteral("page %1").arg(page);
            describeRows(view, QModelIndex(), &outcome);
        }
        for (const QString& call : engine()->calls()) {
            if (call.startsWith(QStringLiteral("requestMetadata")))
                outcome << call;
        }
        return outcome;
    }
    static void describeRows(const QAbstractItemView* view, const QModelIndex& parent, QStringList* outcome)
    {
        const QAbstractItemModel* model = view->model();
        // Null for a view that is no tree; a group row there would read "open 0".
        const auto* tree = qobject_cast<const QTreeView*>(view);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const QString id = index.data(Client09::JobIdRole).toString();
            if (!id.isEmpty()) {
                *outcome << id;
                // A row with a job id is a leaf here. Only rows without one are written as groups
                // and descended into.
                continue;
            }
            *outcome << QStringLiteral("group %1 open %2")
                            .arg(index.data(Client09::GroupKeyRole).toString())
                            .arg(tree && tree->isExpanded(index));
            describeRows(view, index, outcome);
        }
    }
    // The names come in the order of jobActions() with the mnemonic ampersands taken out, joined
    // into one string. Comparing it checks the order and the absence of other actions as well;
    // with nothing enabled it is empty.
    QString enabledActions() const
    {
        QStringList names;
        for (QAction* action : actions()->jobActions()) {
            if (action->isEnabled())
                names << action->text().remove(QLatin1Char('&'));
        }
        return names.join(QStringLiteral(", "));
    }
    // The engine ends the download of the job (or its report) with this content; the copy's path.
    static QString finishDownload(const JobInfo09& job, const QByteArray& content, bool report = false)
    {
        // The content lies on disk before the event names its path, as the downloader may read the
        // file while handling the event. The transfer name tells the job's own download from its
        // report's, so the flag has to match the action that started the download.
        const QString path = JobsPaneTest::placeDownload(job.name, content);
        ClientLib09::FinishDownloadJobEvent finished(JobsDownloader::transferName(job.id, report), path);
        QCoreApplication::sendEvent(JobsDownloader::instance(), &finished);
        return path;
    }
    // Clicks the row of the view's model.
    void click(const QModelIndex& row)
    {
        // Aims at the middle of the row in viewport coordinates, so the view needs a real layout:
        // the test using it shows the window and waits for it first.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, view()->visualRect(row).center());
    }
    int calls(const QString& operation) const
    {
        // Counts since the last clearCalls(). The opening bracket is part of the match, so an
        // operation whose name merely begins with the given one is not counted.
        int count = 0;
        for (const QString& call : engine()->calls())
            count += call.startsWith(operation + QLatin1Char('(')) ? 1 : 0;
        return count;
    }

private slots:
    // The fixture is made once for the whole run; init() and cleanup() start and stop it around
    // each test.
    void initTestCase() { m_fixture = std::make_unique<ClientCoreTest::Fixture>(); }
    void init();
    void cleanup();
    void cleanupTestCase() { m_fixture.reset(); }

    void userJobsFillTheModelAndDropObsoleteJobs();
    void resultOfADisabledConnectionOnlyHidesTheBusyBar();
    void busyBarGoesOnceTheLastAnswerIsCounted();
    void idSetsOfARoundAreHandedOnWhenItEnds();
    void answersQueuedAfterARoundHandOnTheIdSetsOnce();
    void detailsAreAskedForOnceTheRoundIsIn();
    void answersAppliedTogetherEndAsAppliedOneByOne();
    void otherResultsFollowTheAnswersThatWait();
    void disablingAConnectionDropsItsJobs();
    void actionStates_data();
    void actionStates();
    void rightClickOnEmptySpaceDisablesTheActions();
    void sixJobsWarnBeforeOpening();
    void processingASelectionThatCannotBeRoutedOnlyShowsIt();
    void lockHeldByAnotherUser_data();
    void lockHeldByAnotherUser();
    void anUntoldLockIsChangedNowhere_data();
    void anUntoldLockIsChangedNowhere();
    void aLockChangeWithoutTheServersWordIsNoRefusal();
    void revertDiscardsTheCopyWhenTheUnlockFails();
    void lockChangesRunOneAfterAnother();
    void aLockAnswerAfterTheConnectionWentChangesNothing();
    void replaceOfAChangedEditAsksBeforeTheFileDialog();
    void replaceOfAFolderJobAsksForAFolder();
    void dropsCollectLocalFilesAndFolders();
    void serverErrorsShowAsPlainText();
    void refusedPushShowsTheJobsStatusAgain();
    void groupRowsAreNoJobs();
    void aViewedCopySavedOverIsFetchedAgain_data();
    void aViewedCopySavedOverIsFetchedAgain();
    void aReportNotSavedIsNamedAsTheReport();
    void anEditSavedOverGoesUpAsTheEdit();

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
    // Made afresh by init() for every test, so that answers scripted or files opened in one test
    // do not reach the next.
    std::unique_ptr<ModalDialogDriver> m_driver;
    std::unique_ptr<ScriptedFileChooser> m_chooser;
    std::unique_ptr<JobsPaneTest::RecordingShellOpener> m_opener;
};

void tst_JobActions::init()
{
    ClientCoreTest::clearSettings();
    // Written after the clearing, which would wipe it, and before the start. The tests count on
    // view() being the table: select() walks flat rows and groupRowsAreNoJobs() casts it.
    QSettings().setValue(QStringLiteral("Workspace/JobsView/ViewMode"), int(Client09::TableMode));
    m_fixture->start();
    // The two connections the tests address as kFirst and kSecond. Their numbers show up in job
    // ids and logged calls as 101 and 102, as in 101_A and 102_B.
    engine()->addServer(QStringLiteral("First"));
    engine()->addServer(QStringLiteral("Second"));
    m_driver = std::make_unique<ModalDialogDriver>(kActionWaitMs);
    m_chooser = std::make_unique<ScriptedFileChooser>();
    m_opener = std::make_unique<JobsPaneTest::RecordingShellOpener>();
}

void tst_JobActions::cleanup()
{
    // Checked first, while the driver and everything it acted on still stand.
    GUITEST_VERIFY_DRIVER(*m_driver);
    // The fixture stops before the driver, the chooser and the opener go, so that anything the
    // stop sets off still meets the test doubles.
    m_fixture->stop();
    m_driver.reset();
    m_chooser.reset();
    m_opener.reset();
}

void tst_JobActions::userJobsFillTheModelAndDropObsoleteJobs()
{
    QSignalSpy alertCount(Client09::Messanger::instance(), &Client09::Messanger::alertJobsNum);
    deliver(kFirst, {job(kFirst, QStringLiteral("A")), job(kFirst, QStringLiteral("B"), JobStatusCompleted)});
    deliver(kSecond, {job(kSecond, QStringLiteral("C"))});
    QCOMPARE(view()->model()->rowCount(), 3);
    QVERIFY(!alertCount.isEmpty());
    // A and C are alerts and B is completed, so the count is 2 over both connections. The last
    // emission is taken because each answer may bring one of its own.
    QCOMPARE(alertCount.last().first().toInt(), 2);
    // The answer named no details, yet the request goes out with two empty lists. It is made after
    // the delivery has returned, hence the waiting check.
    QTRY_VERIFY(engine()->calls().contains(QStringLiteral("requestMetadata(101, [], [])")));

    // An answer without jobs does not empty the list. Only the named prefix goes: of A, B and C,
    // the jobs B and C stay.
    deliver(kFirst, {}, {QStringLiteral("A")});
    QCOMPARE(view()->model()->rowCount(), 2);

    // With the log emptied, the comparison below proves that the refresh makes this one call and
    // no other.
    engine()->clearCalls();
    actions()->refreshAction()->trigger();
    QCOMPARE(engine()->calls(), QStringList {QStringLiteral("refreshJobs()")});
}

void tst_JobActions::resultOfADisabledConnectionOnlyHidesTheBusyBar()
{
    QProgressBar* busy = busyBar();
    QVERIFY(busy);
    engine()->setUserJobsProgress(kFirst, 3, 1);
    engine()->setAnswer(QStringLiteral("requestUserJobs"), true);
    ClientLib09::AvailablePrefixListArrivedEvent prefixes(kFirst, {QStringLiteral("A")}, {});
    QCoreApplication::sendEvent(pane(), &prefixes);
    // The window is not shown in this test, so isVisible() would be false either way. isHidden()
    // tells whether the bar itself was hidden.
    QVERIFY(!busy->isHidden());

    // Disabled while its answer is still to come: job A must not get a row, but the bar must not
    // be left waiting for it either.
    engine()->connection(kFirst)->setEnabled(false);
    deliver(kFirst, {job(kFirst, QStringLiteral("A"))});
    QVERIFY(busy->isHidden());
    QCOMPARE(view()->model()->rowCount(), 0);
}

// The engine counts an answer done after handing it over: the bar still shows at the answer and
// goes without another one.
void tst_JobActions::busyBarGoesOnceTheLastAnswerIsCounted()
{
    QProgressBar* busy = busyBar();
    QVERIFY(busy);
    engine()->setUserJobsProgress(kFirst, 1, 0);
    deliver(kFirst, {job(kFirst, QStringLiteral("A"))});
    QVERIFY(!busy->isHidden());

    engine()->setUserJobsProgress(kFirst, 0, 0);
    // No further event is sent to the pane, so it has to notice the changed count by itself while
    // the waiting check runs the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(busy->isHidden(), kActionWaitMs);
    QCOMPARE(view()->model()->rowCount(), 1);
}

// The answers of a round that goes on keep their id sets to themselves; the round's end hands on
// every job of it.
void tst_JobActions::idSetsOfARoundAreHandedOnWhenItEnds()
{
    QList<int> activeSizes;
    const QMetaObject::Connection heard = recordActiveSetSizes(&activeSizes);
    engine()->setUserJobsProgress(kFirst, 3, 0);
    deliver(kFirst, {job(kFirst, QStringLiteral("A"))});
    deliver(kFirst, {job(kFirst, QStringLiteral("B"))});
    deliver(kFirst, {job(kFirst, QStringLiteral("C"))});
    // The first answer hands its set on at once, with A alone. B and C arrive while the round goes
    // on and add nothing.
    QCOMPARE(activeSizes, QList<int>{1});

    engine()->setUserJobsProgress(kFirst, 0, 0);
    // One set of three at the end. A 2 between the 1 and the 3 would mean that B or C had handed
    // on a set of its own.
    QTRY_COMPARE_WITH_TIMEOUT(activeSizes, (QList<int>{1, 3}), kActionWaitMs);
    // After the round, an answer goes in at once or with the batch window still open.
    deliver(kFirst, {job(kFirst, QStringLiteral("D"))});
    QTRY_COMPARE_WITH_TIMEOUT(activeSizes, (QList<int>{1, 3, 4}), kActionWaitMs);
    disconnect(heard);
}

// Once the engine has counted the round done, the answers still queued for the pane each look like
// its last; the id sets go on after the first and once more after the queue, not after each.
void tst_JobActions::answersQueuedAfterARoundHandOnTheIdSetsOnce()
{
    QList<int> activeSizes;
    const QMetaObject::Connection heard = recordActiveSetSizes(&activeSizes);
    engine()->setUserJobsProgress(kFirst, 0, 0);
    for (const char* name : {"A", "B", "C", "D"}) {
        // postEvent() takes ownership, so these events are made on the heap. None is handled until
        // the waiting check below runs the event loop, which gives the pane all four back to back.
        QCoreApplication::postEvent(pane(), new ClientLib09::UserJobsArrivedEvent(kFirst, QStringLiteral("operator"), {},
                                                {}, {}, {job(kFirst, QString::fromLatin1(name))}));
    }
    // A goes in alone and gives the 1; B, C and D are taken together and give the 4. Handing on
    // after each answer would read 1, 2, 3, 4.
    QTRY_COMPARE_WITH_TIMEOUT(activeSizes, (QList<int>{1, 4}), kActionWaitMs);
    QCOMPARE(view()->model()->rowCount(), 4);
    disconnect(heard);
}

// The details the answers of a round name are asked for once its answers are in, in one call per
// connection, so that their answers do not hold the rest of the list back.
void tst_JobActions::detailsAreAskedForOnceTheRoundIsIn()
{
    const auto metadataCalls = [this] {
        QStringList calls;
        for (const QString& call : engine()->calls()) {
            if (call.startsWith(QStringLiteral("requestMetadata")))
                calls << call;
        }
        return calls;
    };
    engine()->setUserJobsProgress(kFirst, 2, 0);
    for (const char* name : {"A", "B"}) {
        const QString prefix = QString::fromLatin1(name);
        // The two lists after the obsolete prefixes name the details to fetch. For job A they are
        // [A] and [Am], and they come back as the two lists of the metadata request.
        ClientLib09::UserJobsArrivedEvent arrived(kFirst, QStringLiteral("operator"), {}, {prefix}, {prefix + "m"},
                                                  {job(kFirst, prefix)});
        QCoreApplication::sendEvent(pane(), &arrived);
    }
    QTest::qWait(200); // past the batch window: every answer of the round is in
    QCOMPARE(view()->model()->rowCount(), 2);
    // Both rows are in, but the round still counts as going on, so nothing may have been asked
    // yet.
    QCOMPARE(metadataCalls(), QStringList());

    engine()->setUserJobsProgress(kFirst, 0, 0);
    // The lists of both answers are joined in the order the answers came, in a single call for
    // connection 101.
    QTRY_COMPARE_WITH_TIMEOUT(metadataCalls(), QStringList{QStringLiteral("requestMetadata(101, [A, B], [Am, Bm])")},
                              kActionWaitMs);
}

// Answers that wait for the batch window and are applied together leave the views, their order of
// equal rows, their groups and the metadata requests as the same answers applied one at a time.
void tst_JobActions::answersAppliedTogetherEndAsAppliedOneByOne()
{
    // The answers overlap on purpose. Prefix A exists on both connections, B turns from completed
    // to alert, and C comes with the first answer and is dropped by the third. What remains is A,
    // B, E and G of the first connection and A, D and F of the second.
    const auto deliverAll = [this] {
        deliver(kFirst, {job(kFirst, QStringLiteral("A")), job(kFirst, QStringLiteral("B"), JobStatusCompleted),
                            job(kFirst, QStringLiteral("C"))});
        deliver(kSecond, {job(kSecond, QStringLiteral("A")), job(kSecond, QStringLiteral("D"), JobStatusCompleted)});
        deliver(kFirst, {job(kFirst, QStringLiteral("B")), job(kFirst, QStringLiteral("E"), JobStatusCompleted)},
            {QStringLiteral("C")});
        deliver(kSecond, {job(kSecond, QStringLiteral("F"))});
        deliver(kFirst, {job(kFirst, QStringLiteral("G"), JobStatusCompleted)});
    };
    const auto groupByStatus = [this] {
        // The table is looked up as a child of the pane because view() is another page once the
        // grouping is on. The actions are indexed by column.
        pane()->findChild<Client09::JobsTableView*>()->jobsHeader()->groupByActions().at(Client09::StatusColumn)->trigger();
    };
    groupByStatus();
    deliverAll();
    // The reference outcome, taken with no round marked as going on. G comes with the last answer,
    // so its presence shows that all five went in.
    const QStringList oneByOne = paneOutcome();
    QVERIFY(oneByOne.contains(QStringLiteral("101_G")));
    QVERIFY(!oneByOne.contains(QStringLiteral("101_C")));
    // B turned into an alert: under the open alert group.
    const QStringList grouped = oneByOne.mid(oneByOne.indexOf(QStringLiteral("page 2")));
    // The position in the list stands for the place in the tree: B's row has to lie after the
    // alert group's line and before the completed group's. The cut at "page 2" matters because
    // 101_B is listed for the earlier pages too.
    QVERIFY(grouped.indexOf(QStringLiteral("group Status:Alert open 1")) < grouped.indexOf(QStringLiteral("101_B")));
    QVERIFY(grouped.indexOf(QStringLiteral("101_B")) < grouped.indexOf(QStringLiteral("group Status:Completed open 1")));

    // Run by hand to give the second pass a restarted core, cleared settings and an empty call log
    // within the same test. The grouping is lost with them and has to be chosen again.
    cleanup();
    init();
    groupByStatus();
    // Both connections are marked as having a round under way, so that answers from either of them
    // wait.
    engine()->setUserJobsProgress(kFirst, 5, 0);
    engine()->setUserJobsProgress(kSecond, 5, 0);
    deliverAll();
    // Only the first answer went in: the others wait for the window, which no event loop has closed.
    QCOMPARE(pane()->findChild<Client09::JobsTableView*>()->model()->rowCount(), 3);
    // Ends both rounds. The hidden bar is the sign that the waiting answers have been applied, so
    // the outcome is read only after it.
    engine()->setUserJobsProgress(kFirst, 0, 0);
    engine()->setUserJobsProgress(kSecond, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(busyBar()->isHidden(), kActionWaitMs);
    // Compares whole lists: the order of rows on every page, which groups are open, and the
    // metadata requests in their order.
    QCOMPARE(paneOutcome(), oneByOne);
}

// A result posted after an answer that waits for the batch window is applied after it: the metadata
// of a job of that answer reaches its row.
void tst_JobActions::otherResultsFollowTheAnswersThatWait()
{
    engine()->setUserJobsProgress(kFirst, 3, 0);
    deliver(kFirst, {job(kFirst, QStringLiteral("A"))});
    deliver(kFirst, {job(kFirst, QStringLiteral("B"))});
    QAbstractItemModel* rows = view()->model();
    // Only A is in. B waits for the batch window, and no event loop runs here that could close it.
    QCOMPARE(rows->rowCount(), 1);

    ClientLib09::MetadataArrivedEvent metadata(kFirst, {{QStringLiteral("101_B"), QStringLiteral("<m/>")}}, {});
    QCoreApplication::sendEvent(pane(), &metadata);
    // The second row can only come from the pane applying the waiting answer before the metadata.
    // Applied the other way round, the metadata would find no row for 101_B.
    QCOMPARE(rows->rowCount(), 2);
    QStringList metadataTexts;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const JobInfo09 record = rows->index(row, 0).data(Client09::JobRecordRole).value<JobInfo09>();
        metadataTexts << record.id + QLatin1Char('=') + record.metadataXml;
    }
    // Sorted because the test is about which job got the metadata, not about the order of the
    // rows.
    metadataTexts.sort();
    QCOMPARE(metadataTexts, (QStringList {QStringLiteral("101_A="), QStringLiteral("101_B=<m/>")}));
}

void tst_JobActions::disablingAConnectionDropsItsJobs()
{
    deliver(kFirst, {job(kFirst, QStringLiteral("A"))});
    deliver(kSecond, {job(kSecond, QStringLiteral("B"))});
    engine()->connection(kFirst)->setEnabled(false);
    // The jobs are checked right after this call, without waiting: the rows of the disabled
    // connection have to be gone when the refresh returns.
    pane()->refreshServerJobs();
    QCOMPARE(view()->model()->rowCount(), 1);
    QCOMPARE(view()->model()->index(0, 0).data(Client09::JobIdRole).toString(), QStringLiteral("102_B"));
}

void tst_JobActions::actionStates_data()
{
    // The "enabled" column is compared as one string with enabledActions(), so the names have to
    // stand in the order of the actions. "conflict" stands for the warning icon and the message in
    // the status bar.
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("conflict");
    const QString all = QStringLiteral("Process Job, View Job, Edit Job, Save Copy As..., Revert Job, Lock Job, "
                                       "View Report, Save Report..., Replace Job");
    QTest::newRow("nothing") << QStringList() << QString() << false;
    QTest::newRow("one alert job") << QStringList {"101_A"} << all << false;
    QTest::newRow("two alike") << QStringList {"101_A", "101_B"} << all << false;
    // Jobs whose metadata disagree cannot be processed together. That takes away Process Job alone
    // and raises the warning.
    QTest::newRow("metadata differs")
        << QStringList {"101_A", "101_M"}
        << QStringLiteral("View Job, Edit Job, Save Copy As..., Revert Job, Lock Job, View Report, Save Report..., "
                          "Replace Job")
        << true;
    // A field without a read-only flag is edited by the processing form, so its values must agree.
    QTest::newRow("metadata differs in a field without a read-only flag")
        << QStringList {"101_F", "101_G"}
        << QStringLiteral("View Job, Edit Job, Save Copy As..., Revert Job, Lock Job, View Report, Save Report..., "
                          "Replace Job")
        << true;
    // Different statuses leave only what needs no common state: viewing and saving copies. This is
    // no metadata conflict, so no warning shows.
    QTest::newRow("alert and on hold") << QStringList {"101_A", "101_H"} << QStringLiteral("View Job, Save Copy As...")
                                       << false;
    // With one job locked and one free, neither Lock Job nor Unlock Job fits the whole selection,
    // so both are off while the rest stays.
    QTest::newRow("partly locked")
        << QStringList {"101_A", "101_L"}
        << QStringLiteral("Process Job, View Job, Edit Job, Save Copy As..., Revert Job, View Report, Save Report..., "
                          "Replace Job")
        << false;
    QTest::newRow("locked") << QStringList {"101_L"}
                            << QStringLiteral("Process Job, View Job, Edit Job, Save Copy As..., Revert Job, "
                                              "Unlock Job, View Report, Save Report..., Replace Job")
                            << false;
    // A completed job offers nothing here, not even viewing, although its record allows reports
    // and replacing like the others.
    QTest::newRow("completed") << QStringList {"101_C"} << QString() << false;
}

void tst_JobActions::actionStates()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, enabled);
    QFETCH(bool, conflict);

    // M's customer differs from the others'; F's and G's field has no read-only flag, its value their prefix.
    const auto metadataOf = [](const QString& prefix) {
        if (prefix == QLatin1String("F") || prefix == QLatin1String("G")) {
            return QStringLiteral("<ValueDescription Type=\"metadatafields\"><Customer LocalizedTagName=\"Customer\" "
                                  "DisplayField=\"Yes\">%1</Customer></ValueDescription>")
                .arg(prefix);
        }
        return ProcessingTest::customerMetadata(prefix == QLatin1String("M") ? QStringLiteral("Other") : QStringLiteral("ACME"));
    };
    QList<JobInfo09> jobs;
    // The order matters: the lines after the loop reach H, L and C by their positions 3, 4 and 5.
    // A prefix put in before them would shift those changes to other jobs.
    for (const char* prefix : {"A", "B", "M", "H", "L", "C", "F", "G"}) {
        JobInfo09 record = job(kFirst, QLatin1String(prefix));
        record.metadataXml = metadataOf(QLatin1String(prefix));
        // Every job gets a report and may be replaced, so that differences between the data rows
        // come only from status, lock and metadata.
        record.isEnableReportViewing = true;
        record.reportFileName = QStringLiteral("r.xml");
        record.isAllowReplacingJob = true;
        jobs << record;
    }
    jobs[3].status = JobStatusOnHold;
    // A lock holder on the record is what makes L the locked job.
    jobs[4].clientLock = QStringLiteral("<b>operator</b>");
    jobs[5].status = JobStatusCompleted;
    deliver(kFirst, jobs);
    select(selected);
    QCOMPARE(enabledActions(), enabled);
    // The pane's own flag has to agree with the action. Process Job comes first among the actions,
    // so the expected text starts with it exactly when processing is allowed.
    QCOMPARE(pane()->isProcessEnabled(), enabled.startsWith(QLatin1String("Process")));
    QLabel* warning = nullptr;
    // The warning icon is recognised as the status bar label that carries a pixmap.
    for (QLabel* label : core()->window()->statusBar()->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            warning = label;
    }
    QVERIFY(warning);
    QCOMPARE(!warning->isHidden(), conflict);
    // The message is there exactly while the icon is: both come with a conflict and both go
    // without one.
    QCOMPARE(core()->window()->statusBar()->currentMessage().isEmpty(), !conflict);
}

void tst_JobActions::rightClickOnEmptySpaceDisablesTheActions()
{
    deliver(kFirst, {job(kFirst, QStringLiteral("A"))});
    select({QStringLiteral("101_A")});
    // Enabled before the click, so that the disabled state below is the click's doing.
    QVERIFY(actions()->viewJobAction()->isEnabled());
    core()->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(core()->window()));
    // Two pixels in from the bottom right corner of the viewport, below the single job's row. The
    // window has to be shown first, or the viewport would have no real size.
    const QPoint empty(view()->viewport()->width() - 2, view()->viewport()->height() - 2);
    // The event goes to the pane and not to the view, so the point is translated into the pane's
    // coordinates.
    const QPoint position = view()->viewport()->mapTo(pane(), empty);
    QContextMenuEvent click(QContextMenuEvent::Mouse, position, pane()->mapToGlobal(position));
    QCoreApplication::sendEvent(pane(), &click);
    QVERIFY(!actions()->viewJobAction()->isEnabled());
    QVERIFY(!actions()->processJobAction()->isEnabled());
    auto* menu = pane()->findChild<QMenu*>();
    QTRY_VERIFY(menu->isVisible());
    menu->close();
}

void tst_JobActions::sixJobsWarnBeforeOpening()
{
    QList<JobInfo09> jobs;
    QStringList ids;
    for (int n = 0; n < 6; ++n) {
        jobs << job(kFirst, QStringLiteral("J%1").arg(n));
        ids << jobs.last().id;
    }
    deliver(kFirst, jobs);
    select(ids);
    // Cancelling has to stop all six: no download starts at all.
    m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
        QStringLiteral("This will open 6 files in their native application"), QMessageBox::Cancel));
    actions()->viewJobAction()->trigger();
    QCOMPARE(calls(QStringLiteral("downloadJob")), 0);

    // Five jobs are the most that open without a question. No answer is scripted for this step,
    // and each of the five is downloaded.
    select(ids.mid(1));
    actions()->viewJobAction()->trigger();
    QCOMPARE(calls(QStringLiteral("downloadJob")), 5);
}

// Alert and Completed jobs go to the dialog (the On hold job does not), for viewing only.
void tst_JobActions::processingASelectionThatCannotBeRoutedOnlyShowsIt()
{
    deliver(kFirst, {job(kFirst, QStringLiteral("A")), job(kFirst, QStringLiteral("C"), JobStatusCompleted),
                        job(kFirst, QStringLiteral("H"), JobStatusOnHold)});
    select({QStringLiteral("101_A"), QStringLiteral("101_C"), QStringLiteral("101_H")});
    QVERIFY(!pane()->isProcessEnabled());
    // The disabled route list is what makes the dialog one for viewing only. It is rejected
    // afterwards so that the handler below can return.
    m_driver->onNextModal([](QWidget* modal) {
        auto* routes = modal->findChild<QListWidget*>(QStringLiteral("RouteList"));
        QVERIFY(routes);
        QVERIFY(!routes->isEnabled());
        ModalDialogDriver::reject()(modal);
    });
    // Called directly because processing is off for this selection, as checked above.
    pane()->processJobsHandler();
    QCOMPARE(m_driver->actedCount(), 1);
}

void tst_JobActions::lockHeldByAnotherUser_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("locked");
    QTest::newRow("operator") << int(ConnectionInfo::OperatorRole) << false;
    QTest::newRow("administrator") << int(ConnectionInfo::AdministratorRole) << true;
}

void tst_JobActions::lockHeldByAnotherUser()
{
    QFETCH(int, role);
    QFETCH(bool, locked);

    engine()->connection(kFirst)->setRole(role);
    // The holder's name and the job's name below contain tags, and the expected texts repeat them
    // literally: neither may be swallowed as markup.
    engine()->setJobLockOwner(QStringLiteral("<b>mallory</b>"), true);
    engine()->setAnswer(QStringLiteral("changeJobLock"), true);
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    alpha.name = QStringLiteral("<i>a</i>.pdf");
    // The role decides what the user sees. An administrator is asked whether to relock and says
    // yes; an operator is only told to try later.
    if (locked) {
        m_driver->onNextModal(expectBox(QStringLiteral("Question"),
            QStringLiteral("The job <<i>a</i>.pdf> is locked by <b>mallory</b>. Relock the job?"), QMessageBox::Yes));
    } else {
        m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
            QStringLiteral("The job <<i>a</i>.pdf> is locked by <b>mallory</b>. Try later."), QMessageBox::Ok));
    }
    engine()->clearCalls();
    pane()->lockJobHandler(&alpha);
    // The servers refresh once the change has ended, after the question or the warning.
    QTRY_COMPARE_WITH_TIMEOUT(engine()->calls().last(), QStringLiteral("refreshJobs()"), kActionWaitMs);
    // The administrator's yes leads to one lock change. The operator's warning leads to none,
    // although the fake would have accepted it.
    QCOMPARE(calls(QStringLiteral("changeJobLock")), locked ? 1 : 0);
}

void tst_JobActions::anUntoldLockIsChangedNowhere_data()
{
    QTest::addColumn<QString>("action");
    // The row names double as the keys of the handler table in the test, so a row added here needs
    // an entry there too.
    for (const char* action : {"lock", "unlock", "edit", "replace", "revert"})
        QTest::newRow(action) << QString::fromLatin1(action);
}

// The job's server did not tell who holds the lock (the question failed): the lock is unknown, so
// no action takes it as free. The user is told; the server gets no lock change, nothing is fetched
// or chosen.
void tst_JobActions::anUntoldLockIsChangedNowhere()
{
    QFETCH(QString, action);
    engine()->setJobLockUnanswered(true);
    // The fake would accept a lock change, so the count of zero below shows that none was asked
    // for.
    engine()->setAnswer(QStringLiteral("changeJobLock"), true);
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
        QStringLiteral("The server of the job <a.pdf> did not tell who holds its lock. Try later."), QMessageBox::Ok));
    engine()->clearCalls();
    const QHash<QString, std::function<void(JobInfo09*)>> handlers {
        {QStringLiteral("lock"), [this](JobInfo09* job) { pane()->lockJobHandler(job); }},
        {QStringLiteral("unlock"), [this](JobInfo09* job) { pane()->unlockJobHandler(job); }},
        {QStringLiteral("edit"), [this](JobInfo09* job) { pane()->editJobHandler(job); }},
        {QStringLiteral("replace"), [this](JobInfo09* job) { pane()->replaceJobHandler(job); }},
        {QStringLiteral("revert"), [this](JobInfo09* job) { pane()->revertJobHandler(job); }}};
    handlers.value(action)(&alpha);
    // Waits for the count of unfinished lock changes to return to zero. Only then do the zero
    // counts below mean that nothing more is coming.
    QTRY_COMPARE_WITH_TIMEOUT(pane()->lockChangesUnderway(), 0, kActionWaitMs);
    QCOMPARE(m_driver->actedCount(), 1);
    // Asked once and not again after the failure, whichever of the five actions it was.
    QCOMPARE(calls(QStringLiteral("queryJobLock")), 1);
    QCOMPARE(calls(QStringLiteral("changeJobLock")), 0);
    QCOMPARE(calls(QStringLiteral("downloadJob")), 0);
    QVERIFY(m_chooser->questions().isEmpty());
}

// The server gave no verdict on the lock change (its answer was lost, a gateway answered with its page):
// the user is told that whether the lock changed is not known, not that the job is being replaced.
void tst_JobActions::aLockChangeWithoutTheServersWordIsNoRefusal()
{
    // Here the question who holds the lock is answered, and only the change that follows it stays
    // without a verdict. This is the later of the two places where the server can fall silent.
    engine()->setJobLockChangeUnanswered(true);
    engine()->setAnswer(QStringLiteral("changeJobLock"), true);
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
        QStringLiteral("The server of the job <a.pdf> did not tell whether it changed its lock. Try later."), QMessageBox::Ok));
    engine()->clearCalls();
    pane()->lockJobHandler(&alpha);
    QTRY_COMPARE_WITH_TIMEOUT(pane()->lockChangesUnderway(), 0, kActionWaitMs);
    QCOMPARE(m_driver->actedCount(), 1);
    // Sent once: an unknown outcome does not make the pane repeat the change.
    QCOMPARE(calls(QStringLiteral("changeJobLock")), 1);
    // What the server made of it shows once the servers are asked again.
    QCOMPARE(engine()->calls().last(), QStringLiteral("refreshJobs()"));
    engine()->setJobLockChangeUnanswered(false);
}

void tst_JobActions::revertDiscardsTheCopyWhenTheUnlockFails()
{
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    QTemporaryDir folder;
    const QString chosen = QDir(folder.path()).filePath(QStringLiteral("chosen.pdf"));
    QFile(chosen).open(QIODevice::WriteOnly);
    // Gives the downloader a pending replacement for the job, which is what the revert has to
    // discard.
    JobsDownloader::instance()->setReplacement(alpha, chosen);
    // Unlike the tests around it, this one sets no positive answer for changeJobLock, so the
    // unlock ends in this warning.
    m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
        QStringLiteral("The Job <a.pdf> is being replaced now and can't be unlocked. Try later."), QMessageBox::Ok));
    pane()->revertJobHandler(&alpha);
    QTRY_VERIFY_WITH_TIMEOUT(!JobsDownloader::instance()->pendingDownload(alpha.id), kActionWaitMs);
    // Only the pending entry goes. The file the user chose is the user's own and has to stay.
    QVERIFY(QFileInfo::exists(chosen));
}

// Lock on two jobs: the second job's server is asked only once the first change has ended, and
// the servers refresh once, after both.
void tst_JobActions::lockChangesRunOneAfterAnother()
{
    deliver(kFirst, {job(kFirst, QStringLiteral("A")), job(kFirst, QStringLiteral("B"))});
    select({QStringLiteral("101_A"), QStringLiteral("101_B")});
    engine()->setAnswer(QStringLiteral("changeJobLock"), true);
    // Held answers stay back until releaseAnswers(), which lets the test stop between the question
    // and the change.
    engine()->setAnswerDelay(QStringLiteral("queryJobLock"), FakeServerProxy::kHeld);
    engine()->clearCalls();
    const auto lockCalls = [this] {
        QStringList locks;
        for (const QString& call : engine()->calls()) {
            if (call.contains(QLatin1String("JobLock")) || call.startsWith(QLatin1String("refreshJobs")))
                locks << call;
        }
        return locks;
    };
    actions()->lockJobAction()->trigger();
    // Gives a question for the second job time to appear if the two changes did not wait for each
    // other.
    QTest::qWait(20);
    QCOMPARE(lockCalls(), QStringList {QStringLiteral("queryJobLock(101_A)")});
    // Counts both jobs, the one being asked about and the one still waiting its turn.
    QCOMPARE(pane()->lockChangesUnderway(), 2);
    engine()->releaseAnswers();
    // The first release lets A's change run through, after which B's question goes out and is held
    // in turn. Without this wait the second release could come too early and leave B held.
    QTRY_COMPARE(engine()->heldAnswerCount(), 1);
    engine()->releaseAnswers();
    QTRY_COMPARE(pane()->lockChangesUnderway(), 0);
    // The full sequence: each job is asked about and then changed before the next one starts, and
    // a single refresh closes the list.
    QCOMPARE(lockCalls(),
        (QStringList {QStringLiteral("queryJobLock(101_A)"), QStringLiteral("changeJobLock(101_A, 1)"),
            QStringLiteral("queryJobLock(101_B)"), QStringLiteral("changeJobLock(101_B, 1)"),
            QStringLiteral("refreshJobs()")}));
    engine()->setAnswerDelay(QStringLiteral("queryJobLock"), 0);
}

// The user removed the connection while its server was asked who holds the lock: the answer
// shows nothing and asks for no change.
void tst_JobActions::aLockAnswerAfterTheConnectionWentChangesNothing()
{
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    // With another holder set, an answer that was still used would bring up a question or a
    // warning. The count of dialogs at the end would then not be zero.
    engine()->setJobLockOwner(QStringLiteral("mallory (10.0.0.7)"), true);
    engine()->setAnswerDelay(QStringLiteral("queryJobLock"), FakeServerProxy::kHeld);
    pane()->lockJobHandler(&alpha);
    QCOMPARE(engine()->heldAnswerCount(), 1);
    QVERIFY(engine()->removeConnection(kFirst));
    // Drops the question already logged, so that the filter below finds only lock calls made after
    // the connection went.
    engine()->clearCalls();
    engine()->releaseAnswers();
    QTRY_COMPARE(pane()->lockChangesUnderway(), 0);
    QCOMPARE(engine()->calls().filter(QStringLiteral("JobLock")), QStringList());
    // The refresh still ends the action, though its lock change came to nothing.
    QVERIFY(engine()->calls().contains(QStringLiteral("refreshJobs()")));
    QCOMPARE(m_driver->actedCount(), 0);
    engine()->setAnswerDelay(QStringLiteral("queryJobLock"), 0);
}

void tst_JobActions::replaceOfAChangedEditAsksBeforeTheFileDialog()
{
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    const QString copy = JobsPaneTest::placeDownload(QStringLiteral("a.pdf"), "alpha");
    // Tells the downloader directly that the copy has arrived, so it holds an entry for the job
    // without a download having run.
    JobsDownloader::instance()->downloadFinished(JobsDownloader::transferName(alpha.id, false), copy);
    {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Setting the time a minute ahead makes the copy count as modified, without waiting for
        // the clock or touching the content.
        QVERIFY(file.setFileTime(QFileInfo(copy).lastModified().addSecs(60), QFileDevice::FileModificationTime));
    }
    m_driver->onNextModal(expectBox(QStringLiteral("Question"),
        QStringLiteral("The job <a.pdf> was modified. Would you like to discard the changes?"), QMessageBox::No));
    pane()->replaceJobHandler(&alpha);
    // Saying no has to leave everything as it was: no file is asked for, the entry still points to
    // the edited copy and the lock is not touched.
    QVERIFY(m_chooser->questions().isEmpty());
    QCOMPARE(JobsDownloader::instance()->pendingDownload(alpha.id)->jobPath, copy);
    QCOMPARE(calls(QStringLiteral("changeJobLock")), 0);

    m_driver->onNextModal(ModalDialogDriver::clickButton(QMessageBox::Yes));
    const QString chosen = JobsPaneTest::placeDownload(QStringLiteral("chosen.pdf"), "new");
    m_chooser->answer(chosen);
    pane()->replaceJobHandler(&alpha);
    QCOMPARE(m_chooser->questions().size(), 1);
    QCOMPARE(m_chooser->questions().first().caption, QStringLiteral("Choose File for Replace"));
    QCOMPARE(GuiTest::sampleFilesListed(m_chooser->questions().first().filter), GuiTest::sampleFileNames());
    // After the yes, the same job's entry has changed from the edited copy to a replacement with
    // the chosen file's path.
    QVERIFY(JobsDownloader::instance()->pendingDownload(alpha.id)->replacement);
    QCOMPARE(JobsDownloader::instance()->pendingDownload(alpha.id)->jobPath, chosen);
    QCOMPARE(QSettings().value(QStringLiteral("Default/Replacing: last chosen file path")).toString(), chosen);
    // The downloader is a shared instance, so the entry is released here and not left for the
    // tests that follow.
    JobsDownloader::instance()->releaseJob(alpha.id);
}

void tst_JobActions::replaceOfAFolderJobAsksForAFolder()
{
    JobInfo09 folderJob = job(kFirst, QStringLiteral("F"));
    // Marks the record as a folder job; the chooser is then expected to ask for a folder instead
    // of a file.
    folderJob.fileInfo.filesCountUnknown = false;
    engine()->setAnswer(QStringLiteral("changeJobLock"), true);
    QSettings().setValue(QStringLiteral("Default/Replacing: last chosen folder path"), QStringLiteral("/last"));
    m_chooser->cancel();
    pane()->replaceJobHandler(&folderJob);
    // The folder is asked for once the server took the lock.
    QTRY_COMPARE_WITH_TIMEOUT(m_chooser->questions().size(), 1, kActionWaitMs);
    QCOMPARE(calls(QStringLiteral("changeJobLock")), 1);
    QCOMPARE(m_chooser->questions().first().kind, ScriptedFileChooser::Kind::Folder);
    QCOMPARE(m_chooser->questions().first().caption, QStringLiteral("Choose Directory for Replace"));
    // The dialog starts in the folder remembered in the settings, which the test wrote before.
    QCOMPARE(m_chooser->questions().first().folder, QStringLiteral("/last"));
    // The chooser was cancelled, so no replacement may be pending, although the lock was already
    // changed for it.
    QVERIFY(!JobsDownloader::instance()->pendingDownload(folderJob.id));
}

void tst_JobActions::dropsCollectLocalFilesAndFolders()
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("dropped.pdf"));
    QFile(file).open(QIODevice::WriteOnly);
    QMimeData urls;
    // Four links of which two count: the existing folder and the existing file. The path that does
    // not exist and the web address are left out of the result, but they do not make the pane
    // refuse the drag.
    urls.setUrls({QUrl::fromLocalFile(folder.path()), QUrl::fromLocalFile(file),
        QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("missing"))),
        QUrl(QStringLiteral("https://example.com/x.pdf"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &urls, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &urls, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(pane()->droppedFiles(), (QStringList {QFileInfo(folder.path()).absoluteFilePath(), file}));

    // Data without links is turned away when the drag enters, so it never gets as far as a drop.
    QMimeData text;
    text.setText(QStringLiteral("no links"));
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane(), &refused);
    QVERIFY(!refused.isAccepted());
}

void tst_JobActions::serverErrorsShowAsPlainText()
{
    // Set before the event is sent, because the message box runs inside the handling of that
    // event.
    m_driver->onNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("<b>disk full</b>"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    });
    ClientLib09::ErrorMessageEvent error(QStringLiteral("<b>disk full</b>"));
    QCoreApplication::sendEvent(pane(), &error);
}

// The job marked Processing at the push is Alert again as soon as the server refuses it; a job of
// another name stays as it was.
void tst_JobActions::refusedPushShowsTheJobsStatusAgain()
{
    deliver(kFirst, {job(kFirst, QStringLiteral("A")), job(kFirst, QStringLiteral("B"))});
    const QString a = QStringLiteral("101_A");
    const QString b = QStringLiteral("101_B");
    pane()->markJobsProcessing({a, b});
    // Gives -1 when no row has the id, which matches none of the expected statuses, so a lost row
    // fails the comparison.
    const auto status = [this](const QString& id) {
        QAbstractItemModel* model = view()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(Client09::JobIdRole).toString() == id)
                return index.data(Client09::JobRecordRole).value<JobInfo09>().status;
        }
        return -1;
    };
    QCOMPARE(status(a), int(JobStatusProcessing));

    // Read while the message box is open, to show that the row is set back before the user is told
    // and not after the box is closed. It stays -1 if no box appears.
    int shownWhileTold = -1;
    m_driver->onNextModal([&](QWidget* modal) {
        shownWhileTold = status(a);
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        box->button(QMessageBox::Ok)->click();
    });
    // The refusal names jobs by name and not by id: a.pdf leads to 101_A, while 101_B with the
    // name b.pdf keeps its Processing mark.
    ClientLib09::UnableProcessingEvent unable({QStringLiteral("a.pdf")});
    QCoreApplication::sendEvent(pane(), &unable);
    QCOMPARE(shownWhileTold, int(JobStatusAlert));
    QCOMPARE(status(a), int(JobStatusAlert));
    QCOMPARE(status(b), int(JobStatusProcessing));
}

// A group row of the grouped view is no job: selected, it leaves the job actions off, whatever the
// job selected before it allowed.
void tst_JobActions::groupRowsAreNoJobs()
{
    deliver(kFirst, {job(kFirst, QStringLiteral("A")), job(kFirst, QStringLiteral("B"))});
    core()->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(core()->window()));
    // Grouped by status from the table's header, as the user picks it.
    auto* table = qobject_cast<Client09::JobsTableView*>(view());
    QVERIFY(table);
    table->jobsHeader()->groupByActions().at(Client09::StatusColumn)->trigger();
    QCoreApplication::sendPostedEvents();
    // Asked for again, since the grouping has switched the pane from the table to the tree page.
    auto* tree = qobject_cast<QTreeView*>(view());
    QVERIFY(tree);
    const QModelIndex group = view()->model()->index(0, 0);
    QVERIFY(!group.data(Client09::GroupKeyRole).toString().isEmpty());
    const QModelIndex alpha = view()->model()->index(0, 0, group);
    QVERIFY(!alpha.data(Client09::JobIdRole).toString().isEmpty());

    click(alpha);
    // This record has no report and does not allow replacing, so an alert job offers just these
    // four. In actionStates() the same status with those flags set offers nine.
    QCOMPARE(enabledActions(), QStringLiteral("Process Job, View Job, Save Copy As..., Lock Job"));
    QVERIFY(pane()->isProcessEnabled());
    // Clicked after the job on purpose: states left over from the job would show up as enabled
    // actions.
    click(group);
    QCOMPARE(view()->selectionModel()->selectedRows(), QModelIndexList {group});
    QCOMPARE(enabledActions(), QString());
    QVERIFY(!pane()->isProcessEnabled());
}

void tst_JobActions::aViewedCopySavedOverIsFetchedAgain_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("keepSizeAndTime");
    QTest::newRow("job") << false << false;
    // Told apart by the new file's birth, where the file system keeps it.
    QTest::newRow("job, size and time kept") << false << true;
    QTest::newRow("report") << true << false;
}

// A viewed copy (or a report) that an editor saved over is no longer the job: Save Copy As saves the
// job and View opens it, each fetched again; the changed copy stays where it is.
void tst_JobActions::aViewedCopySavedOverIsFetchedAgain()
{
    QFETCH(bool, report);
    QFETCH(bool, keepSizeAndTime);
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    alpha.isEnableReportViewing = true;
    alpha.reportFileName = QStringLiteral("r.xml");
    deliver(kFirst, {alpha});
    select({alpha.id});
    QAction* viewAction = report ? actions()->viewReportAction() : actions()->viewJobAction();
    QAction* saveAction = report ? actions()->saveReportAction() : actions()->saveCopyAction();
    const QByteArray sent("what the server sent");

    viewAction->trigger();
    QCOMPARE(calls(QStringLiteral("downloadJob")), 1);
    const QString viewed = finishDownload(alpha, sent, report);
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 1, kActionWaitMs);
    // The first text has 20 bytes, as many as what was sent, so the size cannot give the change
    // away. The second is longer and differs in size already.
    const QByteArray changed = keepSizeAndTime ? QByteArray("what an editor wrote") : QByteArray("what an editor wrote, longer");
    // Checked only now because it takes a real downloaded copy to tell whether its file system
    // records birth times.
    if (keepSizeAndTime && !QFileInfo(viewed).birthTime().isValid())
        QSKIP("This file system keeps no birth times.");
    QCOMPARE(changed.size() == sent.size(), keepSizeAndTime);
    QVERIFY(JobsPaneTest::saveOverAsAnEditorDoes(viewed, changed, keepSizeAndTime));

    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath(QStringLiteral("saved"));
    m_chooser->answer(target);
    saveAction->trigger();
    // The second download proves that the viewed copy was not reused for saving.
    QCOMPARE(calls(QStringLiteral("downloadJob")), 2);
    finishDownload(alpha, sent, report);
    QTRY_COMPARE_WITH_TIMEOUT(JobsPaneTest::readAll(target), sent, kActionWaitMs);

    viewAction->trigger();
    QCOMPARE(calls(QStringLiteral("downloadJob")), 3);
    const QString again = finishDownload(alpha, sent, report);
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 2, kActionWaitMs);
    // Compared as canonical paths, so that two spellings of the same file still match. The file
    // opened has to be the newly fetched one.
    QCOMPARE(QFileInfo(m_opener->opened().last()).canonicalFilePath(), QFileInfo(again).canonicalFilePath());
    // The editor's version is neither overwritten by the new downloads nor removed.
    QCOMPARE(JobsPaneTest::readAll(viewed), changed);
    JobsDownloader::instance()->releaseJob(alpha.id);
}

// Save Report into a folder that is not there: the warning says that the job's report, not the job,
// could not be saved, and why; Save Copy As of the job says it of the job.
void tst_JobActions::aReportNotSavedIsNamedAsTheReport()
{
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    alpha.isEnableReportViewing = true;
    alpha.reportFileName = QStringLiteral("r.xml");
    deliver(kFirst, {alpha});
    select({alpha.id});
    QTemporaryDir folder;
    const auto expectWarning = [this](bool report) {
        m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
            QStringLiteral("Can't save %1 'a.pdf' to selected folder: the folder does not exist.")
                .arg(report ? QStringLiteral("report for job(s)") : QStringLiteral("job(s)")),
            QMessageBox::Ok));
    };
    // Both kinds run in one test on the same folder and log, so each pass measures its downloads
    // and dialogs from its own starting counts.
    for (const bool report : {true, false}) {
        // A folder missing when chosen is refused before anything is downloaded.
        const int downloads = calls(QStringLiteral("downloadJob"));
        m_chooser->answer(QDir(folder.path()).filePath(QStringLiteral("missing/saved")));
        expectWarning(report);
        const int acted = m_driver->actedCount();
        (report ? actions()->saveReportAction() : actions()->saveCopyAction())->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(m_driver->actedCount(), acted + 1, kActionWaitMs);
        QCOMPARE(calls(QStringLiteral("downloadJob")), downloads);

        // A folder gone while the download ran is told when the copy is written.
        const QString gone = QDir(folder.path()).filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(gone));
        m_chooser->answer(QDir(gone).filePath(QStringLiteral("saved")));
        (report ? actions()->saveReportAction() : actions()->saveCopyAction())->trigger();
        // Removed between the trigger, which found the folder in place, and the end of the
        // download, so the failure can only show when the copy is written. The warning is expected
        // before finishDownload(), which may bring it up at once.
        QVERIFY(QDir(gone).removeRecursively());
        expectWarning(report);
        finishDownload(alpha, "content", report);
        // Two dialogs since the count was taken: one for the folder missing from the start and one
        // for the folder that went away.
        QTRY_COMPARE_WITH_TIMEOUT(m_driver->actedCount(), acted + 2, kActionWaitMs);
    }
    JobsDownloader::instance()->releaseJob(alpha.id);
}

// An edited copy that an editor saved over, keeping its time, is still the edit: Process sends it up
// as the job's replacement with the route.
void tst_JobActions::anEditSavedOverGoesUpAsTheEdit()
{
    JobInfo09 alpha = job(kFirst, QStringLiteral("A"));
    alpha.isAllowReplacingJob = true;
    // Gives the job a route, so that the process dialog has somewhere to send it.
    alpha.pushConnections = {{QStringLiteral("A-1"), QStringLiteral("Approved")}};
    deliver(kFirst, {alpha});
    select({alpha.id});
    engine()->setAnswer(QStringLiteral("changeJobLock"), true);
    actions()->editJobAction()->trigger();
    // The download follows the lock question and the lock change, so it is not there yet when the
    // action returns.
    QTRY_COMPARE_WITH_TIMEOUT(calls(QStringLiteral("downloadJob")), 1, kActionWaitMs);
    const QString edited = finishDownload(alpha, "what the server sent");
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 1, kActionWaitMs);
    // The time is kept, but the size is not: 24 bytes take the place of 20. The copy still has to
    // count as the user's edit and must not be fetched again.
    QVERIFY(JobsPaneTest::saveOverAsAnEditorDoes(edited, "what the user made of it", true));

    engine()->clearCalls();
    // The wait inside the callback runs the event loop while the dialog is open, which lets the
    // lock answer arrive and enable the button.
    m_driver->onNextModal([](QWidget* modal) {
        auto* process = modal->findChild<QPushButton*>(QStringLiteral("ProcessButton"));
        QVERIFY(process);
        // On once the server said who holds the job's lock.
        QTRY_VERIFY_WITH_TIMEOUT(process->isEnabled(), kActionWaitMs);
        process->click();
    });
    actions()->processJobAction()->trigger();
    QCOMPARE(m_driver->actedCount(), 1);
    // Uploaded once the server took the lock for replacing.
    QTRY_COMPARE_WITH_TIMEOUT(calls(QStringLiteral("replaceJob")), 1, kActionWaitMs);
    // The route travels with the upload, so no separate push may be sent for the job.
    QCOMPARE(calls(QStringLiteral("pushJobs")), 0);
    QCOMPARE(JobsPaneTest::readAll(edited), QByteArray("what the user made of it"));
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_JobActions)
#include "tst_JobActions.moc"
