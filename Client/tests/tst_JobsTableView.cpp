// The job table with its header, offscreen, over the job model through the table proxy: the
// default columns and sort, the column and grouping menus and their settings, the saved header
// state, "Reset Ordering", copying and the click below the last row.
#include "JobsTestSupport.h"
#include "JobsViewsTestSupport.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobTableFilterModel.h"
#include "Client/JobsPane/JobsTableHeader.h"
#include "Client/JobsPane/JobsTableView.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/ColumnWidths.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/LayoutCheck.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Client09;
using JobsTest::serverJob;

namespace {

// Compared with the column keys and not with the displayed titles. The order counts too, since
// shownColumns() lists the columns from left to right.
const QStringList kDefaultColumns{"Job Name", "Status", "User", "Submitted to", "Initiated", "Checkpoint", "Metadata"};

// Walks the visual positions and maps each to its logical column, so a moved section shows up as a
// different order and not just a different set. The header must have its model set, as the keys
// are read from there.
QStringList shownColumns(const QHeaderView& header)
{
    QStringList names;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical))
            names << header.model()->headerData(logical, Qt::Horizontal, ColumnKeyRole).toString();
    }
    return names;
}

using JobsViewsTest::Table;

// Jobs as the demo server lists them, none at a checkpoint, so that column shows nothing.
QList<JobInfo09> jobsAsOnTheDemoServer()
{
    return JobsViewsTest::demoJobs(12, {JobStatusProcessing, JobStatusOnHold, JobStatusSubmitted, JobStatusCompleted});
}

// The empty "Checkpoint" and the stretched "Metadata", which give up their room first.
const QList<int> kGiving{CheckpointColumn, MetadataColumn};

} // namespace

// Each test builds its own Table over fresh settings. A restart is played by letting one Table go
// out of scope and building another, which then reads what the first one left in the settings.
class tst_JobsTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartShowsTheDefaultColumns();
    void jobNameCanNeitherBeHiddenNorGrouped();
    void hiddenColumnStaysHiddenAfterRestart();
    void stateThatDoesNotRestoreLeavesTheDefaults();
    void widthsFollowTheTextsUntilTheUserSetsThem();
    void widthsFollowTheTextsWhileAButtonIsDownOnTheHeader();
    void textsFitAfterARestartInEveryLanguage_data();
    void textsFitAfterARestartInEveryLanguage();
    void clicksAndColumnChoicesAreNotTheUsersWidths();
    void aShownTableSettles();
    void groupingFromTheTableOpensTheGroupedView();
    void syncMenuReadsTheSettingsAgain();
    void resetOrderingRestoresModelOrder();
    void copyKeysAndSlots();
    void clickBelowTheLastRowClearsTheSelection();
    void rowsGoBackToTheDefaultHeight();
};

void tst_JobsTableView::initTestCase()
{
    GuiTest::useFixedFont();
    // A default-constructed QSettings takes its storage place from the organization and
    // application names, so both must be set before init() clears the settings or a test reads
    // them.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
}

// Runs before every test function and every data row, so hidden columns, widths and sorting stored
// by one do not reach the next. The server proxy is installed here, before a test builds its
// Table, and destroyed in cleanup().
void tst_JobsTableView::init()
{
    QSettings().clear();
    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
}

// Runs after a failed test too, so the next init() does not meet the old instance.
void tst_JobsTableView::cleanup()
{
    ClientLib09::ServerProxy::destroyInstance();
}

void tst_JobsTableView::firstStartShowsTheDefaultColumns()
{
    Table table;
    // Checks the proxy's signals and indexes against the rules for item models as the jobs come
    // in, and aborts the run at the first breach.
    QAbstractItemModelTester tester(&table.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    table.jobs.addJobs({serverJob(JobsTest::kFirst, "a", JobStatusAlert), serverJob(JobsTest::kFirst, "c", JobStatusCompleted),
                        serverJob(JobsTest::kFirst, "s", JobStatusSubmitted)});
    QCOMPARE(shownColumns(table.header()), kDefaultColumns);
    // The enumerator is cast because QCOMPARE wants the same type on both sides.
    QCOMPARE(table.header().sortIndicatorSection(), int(StatusColumn));
    QCOMPARE(table.header().sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(table.header().isSortIndicatorShown());
    // The arrow in the header is just a display. The proxy is asked as well, to show that the rows
    // really are sorted the same way.
    QCOMPARE(table.proxy.sortColumn(), int(StatusColumn));
    QCOMPARE(table.proxy.sortOrder(), Qt::DescendingOrder);
    QVERIFY(table.view.verticalHeader()->isHidden());
    QCOMPARE(table.view.selectionBehavior(), QAbstractItemView::SelectRows);

    const QList<QAction*> menu = table.header().contextMenu()->actions();
    // Entries are looked up by position: 0 resets, 1 separates, 2 and 4 hold the submenus. A new
    // entry shifts these numbers.
    QCOMPARE(menu.size(), 5);
    QCOMPARE(menu.at(0)->text(), QStringLiteral("Reset Ordering"));
    QVERIFY(menu.at(1)->isSeparator());
    QCOMPARE(menu.at(2)->menu()->title(), QStringLiteral("Show Columns"));
    QCOMPARE(menu.at(4)->menu()->title(), QStringLiteral("Group by Columns"));
    // Hidden columns have an entry too, so the count is that of all columns, not of the seven
    // shown at first.
    QCOMPARE(menu.at(2)->menu()->actions().size(), int(JobColumnCount));
}

void tst_JobsTableView::jobNameCanNeitherBeHiddenNorGrouped()
{
    Table table;
    QAction* shown = table.header().columnActions().at(JobNameColumn);
    QAction* grouped = table.header().groupByActions().at(JobNameColumn);
    QVERIFY(shown->isChecked());
    QVERIFY(!shown->isEnabled());
    QVERIFY(!grouped->isChecked());
    QVERIFY(!grouped->isEnabled());
    // Starts at 1 to leave out the job name, which the loop takes to be column 0.
    for (int column = 1; column < JobColumnCount; ++column)
        QVERIFY(table.header().groupByActions().at(column)->isEnabled());
}

void tst_JobsTableView::hiddenColumnStaysHiddenAfterRestart()
{
    QByteArray stateWithUser;
    {
        Table table;
        // Taken before "User" is hidden, so this state still shows it. It is put back into the
        // settings further down to contradict the column's own setting.
        stateWithUser = table.header().saveState();
        // trigger() acts like a click on the menu entry: it toggles the check mark and emits the
        // signals, so hiding and storing are both exercised.
        table.header().columnActions().at(UserColumn)->trigger();
        QVERIFY(table.header().isSectionHidden(UserColumn));
        QCOMPARE(QSettings().value(QStringLiteral("JobsPane/ShownColumn/User")).toBool(), false);
        table.header().columnActions().at(SizeColumn)->trigger();
        QCOMPARE(QSettings().value(QStringLiteral("JobsPane/ShownColumn/Size")).toBool(), true);
    }
    // Checked once the first Table is gone, so a state written as late as its destruction counts
    // as well.
    QVERIFY(!QSettings().value(QStringLiteral("JobsPane/Headers/State")).toByteArray().isEmpty());
    // A saved state that still shows the column: the setting wins.
    QSettings().setValue(QStringLiteral("JobsPane/Headers/State"), stateWithUser);
    Table table;
    QVERIFY(table.header().isSectionHidden(UserColumn));
    // The reverse case: the state put back was saved while "Size" was hidden, and its setting
    // shows it all the same.
    QVERIFY(!table.header().isSectionHidden(SizeColumn));
}

void tst_JobsTableView::widthsFollowTheTextsUntilTheUserSetsThem()
{
    JobInfo09 job = serverJob(JobsTest::kFirst, "a", JobStatusSubmitted);
    job.initiated = QStringLiteral("4 Mar 2026 05:17:07");
    const auto wideEnough = [](Table& table) {
        // sizeHintForColumn() is public in QAbstractItemView but protected in QTableView, hence
        // the reference to the base class.
        const QAbstractItemView& view = table.view;
        return table.header().sectionSize(InitiatedColumn) >= view.sizeHintForColumn(InitiatedColumn);
    };
    // Declared outside the blocks, since the width from the second session is compared in the
    // third.
    int dragged = 0;
    {
        // A session that saved the widths before any job came.
        Table table;
        table.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    }
    {
        Table table;
        table.jobs.addJobs({job});
        table.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table.view));
        // The fitting may come with a later turn of the event loop, so the check is repeated until
        // it holds or times out.
        QTRY_VERIFY(wideEnough(table));
        // The user drags the edge of "Initiated" to the left.
        QHeaderView& header = table.header();
        // The last pixel inside the section, where the header grabs the edge for resizing. With
        // the section at 300 and 120 wide, the press is at 419 and the release at 359, which
        // leaves 60 unless a minimum width stops it earlier.
        const int edge = header.sectionViewportPosition(InitiatedColumn) + header.sectionSize(InitiatedColumn) - 1;
        const int y = header.height() / 2;
        QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        // Built by hand so that the left button counts as held during the move. QHeaderView takes
        // a move without any button down as the end of the drag and would not resize.
        QMouseEvent move(QEvent::MouseMove, QPointF(edge - 60, y), header.viewport()->mapToGlobal(QPointF(edge - 60, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header.viewport(), &move);
        QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(edge - 60, y));
        dragged = header.sectionSize(InitiatedColumn);
        // Makes sure that the drag cut the text. Were the column still wide enough, the next
        // checks could not tell a kept width from a fitted one.
        QVERIFY(!wideEnough(table));
        // Gives a fitting that wrongly ignores the drag the time to happen before the width is
        // compared.
        QTest::qWait(50);
        QCOMPARE(header.sectionSize(InitiatedColumn), dragged);
    }
    // Read after the second session has closed, and needed by the third, which has to know that
    // the stored widths are not to be fitted again.
    QVERIFY(QSettings().value(QStringLiteral("JobsPane/Headers/WidthsSetByUser")).toBool());
    // The next session keeps the user's width.
    Table table;
    table.jobs.addJobs({job});
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QTest::qWait(50);
    // The job is the same as before and its text needs more room than this, so equality shows that
    // no fitting took place at the start.
    QCOMPARE(table.header().sectionSize(InitiatedColumn), dragged);
}

// A button held on a title (a column about to be moved) while longer texts come: the widths the
// fitting sets meanwhile are not the user's, and the fitting goes on.
void tst_JobsTableView::widthsFollowTheTextsWhileAButtonIsDownOnTheHeader()
{
    Table table;
    QHeaderView& header = table.header();
    // Jobs that differ in their id and the text under "Initiated", so any growth of that column
    // comes from the text.
    const auto initiatedJob = [](const char* prefix, const QString& initiated) {
        JobInfo09 job = serverJob(JobsTest::kFirst, prefix, JobStatusSubmitted);
        job.initiated = initiated;
        return job;
    };
    // Captures the view by reference as its base class, where sizeHintForColumn() is public, and
    // measures anew at each call.
    const auto wideEnough = [&header, &view = static_cast<const QAbstractItemView&>(table.view)] {
        return header.sectionSize(InitiatedColumn) >= view.sizeHintForColumn(InitiatedColumn);
    };
    table.jobs.addJobs({initiatedJob("a", QStringLiteral("4 Mar"))});
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QTRY_VERIFY(wideEnough());

    // The middle of the title, well away from the edges, so the press does not start a resize.
    const QPoint title(header.sectionViewportPosition(JobNameColumn) + header.sectionSize(JobNameColumn) / 2,
                       header.height() / 2);
    // The button stays down until the release below, so the next job arrives and is fitted in
    // between.
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, title);
    const int before = header.sectionSize(InitiatedColumn);
    table.jobs.addJobs({initiatedJob("b", QStringLiteral("4 Mar 2026 05:17:07"))});
    // Waits for real growth first: the width from before the new job must not pass for the new
    // fit.
    QTRY_VERIFY(header.sectionSize(InitiatedColumn) > before);
    QVERIFY(wideEnough());
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, title);
    // The section was resized while the button was down, yet by the fitting. Had that been taken
    // for a drag, the widths would be frozen from here on.
    QVERIFY(!ColumnFit::userSetWidths(&header));

    const int after = header.sectionSize(InitiatedColumn);
    // A still longer text after the release shows that the fitting goes on and was not merely
    // finished during the press.
    table.jobs.addJobs({initiatedJob("c", QStringLiteral("Wednesday, 4 March 2026 05:17:07"))});
    QTRY_VERIFY(header.sectionSize(InitiatedColumn) > after);
    QVERIFY(wideEnough());
}

void tst_JobsTableView::stateThatDoesNotRestoreLeavesTheDefaults()
{
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end and leave the array empty.
    QSettings().setValue(QStringLiteral("JobsPane/Headers/State"), QByteArray("\x00\xff garbage \x01", 12));
    Table table;
    QCOMPARE(shownColumns(table.header()), kDefaultColumns);
    QCOMPARE(table.header().sortIndicatorSection(), int(StatusColumn));
    QCOMPARE(table.header().sortIndicatorOrder(), Qt::DescendingOrder);
}

void tst_JobsTableView::groupingFromTheTableOpensTheGroupedView()
{
    Table table;
    QSignalSpy changeView(&table.header(), &JobsBaseHeader::ChangeView);
    QSignalSpy clickGroupBy(&table.header(), &JobsBaseHeader::ClickGroupBy);
    // One trigger has to give two signals: ChangeView(true) to bring up the grouped view and
    // ClickGroupBy with the column to group by. The spies are connected beforehand, or they would
    // miss them.
    table.header().groupByActions().at(ServerColumn)->trigger();
    QCOMPARE(changeView.count(), 1);
    QCOMPARE(changeView.at(0).at(0).toBool(), true);
    QCOMPARE(clickGroupBy.count(), 1);
    QCOMPARE(clickGroupBy.at(0).at(0).toInt(), int(ServerColumn));
    QCOMPARE(QSettings().value(QStringLiteral("JobsView/GroupMode")).toBool(), true);
    // trigger() toggles a checkable entry, so the header has to take the check mark off again.
    // Otherwise the next choice of the same column would uncheck it.
    for (const QAction* action : table.header().groupByActions())
        QVERIFY(!action->isChecked());
    // The table's entries start grouping only: nothing is stored for the column.
    QVERIFY(!QSettings().contains(QStringLiteral("JobsPane/ShownColumnGroup/Server")));
}

void tst_JobsTableView::syncMenuReadsTheSettingsAgain()
{
    Table table;
    // Written past the header, which was built earlier and still shows the old choice until
    // SyncMenu() is called.
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumn/Status"), false);
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumn/Flow"), true);
    // setChecked() changes the mark without emitting triggered(), so the entry is out of step and
    // no grouping has been asked for through triggered().
    table.header().groupByActions().at(FlowColumn)->setChecked(true);
    table.header().SyncMenu();
    QVERIFY(table.header().isSectionHidden(StatusColumn));
    QVERIFY(!table.header().isSectionHidden(FlowColumn));
    // Nothing is stored for the job name in this test, and it has to stay visible even so.
    QVERIFY(!table.header().isSectionHidden(JobNameColumn));
    QVERIFY(!table.header().groupByActions().at(FlowColumn)->isChecked());
}

void tst_JobsTableView::resetOrderingRestoresModelOrder()
{
    Table table;
    table.view.show();
    JobsTableHeader& header = table.header();
    // moveSection() takes visual positions, hence the lookup by visualIndex() for each move, the
    // second one after the first has shifted the sections.
    header.moveSection(header.visualIndex(MetadataColumn), 0);
    header.moveSection(header.visualIndex(StatusColumn), 5);
    // Too narrow for any text, so the last check can tell whether the reset also deals with the
    // widths.
    header.resizeSection(UserColumn, 3);
    header.resetAction()->trigger();
    // Hidden columns are compared too, as they hold a visual position like the others and would
    // turn up in the wrong place once shown.
    for (int column = 0; column < header.count(); ++column)
        QCOMPARE(header.visualIndex(column), column);
    QCOMPARE(shownColumns(header), kDefaultColumns);
    QVERIFY(header.sectionSize(UserColumn) > 3);
}

void tst_JobsTableView::copyKeysAndSlots()
{
    Table table;
    JobInfo09 job = serverJob(JobsTest::kFirst, "copied");
    job.serverName = QStringLiteral("First");
    table.jobs.addJobs({job});
    // The copy key works on the current cell, so this one decides which text is expected below.
    table.view.setCurrentIndex(table.proxy.index(0, JobNameColumn));
    QClipboard* clipboard = QApplication::clipboard();

    // A known text in the clipboard, so that a key which must not copy can be told from one that
    // does.
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(&table.view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
    QTest::keyClick(&table.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("copied.pdf"));

    table.view.copyText();
    // Splitting at commas gives one entry per column just as long as no cell holds a comma itself.
    // An initiated text such as "Wednesday, 4 March" would make one too many.
    const QStringList cells = clipboard->text().split(QLatin1Char(','));
    QCOMPARE(cells.size(), int(JobColumnCount));
    // Indexed by logical column. "Server" is not among the default columns, so the copied row
    // includes the hidden ones.
    QCOMPARE(cells.at(ServerColumn), QStringLiteral("First"));
    QCOMPARE(cells.at(MetadataColumn), QStringLiteral("No"));
}

void tst_JobsTableView::clickBelowTheLastRowClearsTheSelection()
{
    Table table;
    table.jobs.addJobs({serverJob(JobsTest::kFirst, "one"), serverJob(JobsTest::kFirst, "two")});
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.view.selectRow(1);
    // Without a selection to begin with, the check after the click would pass for nothing.
    QVERIFY(table.view.selectionModel()->hasSelection());
    // Viewport coordinates start below the header. With rows of 20 pixels, two rows end at 40, so
    // 200 is in the empty area and the 10 used next is in the first row.
    QTest::mouseClick(table.view.viewport(), Qt::LeftButton, {}, QPoint(40, 200));
    QVERIFY(!table.view.selectionModel()->hasSelection());
    QTest::mouseClick(table.view.viewport(), Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(table.view.selectionModel()->selectedRows().size(), 1);
}

void tst_JobsTableView::rowsGoBackToTheDefaultHeight()
{
    Table table;
    table.jobs.addJobs({serverJob(JobsTest::kFirst, "one")});
    // An odd height first, so that the 20 below must come from switching the wrapping off and not
    // from the initial state.
    table.view.setRowHeight(0, 55);
    table.view.setWrapAround(false);
    QCOMPARE(table.view.rowHeight(0), 20);
    // Fixed without wrapping and by contents with it: long wrapped texts need taller rows. The
    // mode is asked for section 0, so the table needs at least one row.
    QCOMPARE(table.view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    table.view.setWrapAround(true);
    QCOMPARE(table.view.verticalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
}



// Each row is a full run with its own init(), so the French run does not start from widths saved
// by the English one.
void tst_JobsTableView::textsFitAfterARestartInEveryLanguage_data()
{
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
}

// A session sorted by a click on a title, then a start (in French too) in a table only as wide as
// the texts need when the empty "Checkpoint" and the stretched "Metadata" give up their room: the
// texts and their titles show whole; narrower, the titles wider than their texts give up room
// first; maximised, every title shows whole too.
void tst_JobsTableView::textsFitAfterARestartInEveryLanguage()
{
    QFETCH(bool, french);
    {
        // The first session is in English in both runs. In the French run the saved state
        // therefore comes from other texts than those to be fitted later.
        Table table(1200, 400);
        table.jobs.addJobs(jobsAsOnTheDemoServer());
        table.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table.view));
        QHeaderView& header = table.header();
        const QPoint title(header.sectionViewportPosition(JobNameColumn) + header.sectionSize(JobNameColumn) / 2,
                           header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(header.sortIndicatorSection(), int(JobNameColumn));
        // Leaves time for any delayed work after the click, so it is done before the session
        // closes and its settings are read.
        QTest::qWait(50);
    }
    // A click to sort must not count as setting widths, or the second session would keep the first
    // one's and fit nothing.
    QVERIFY(!QSettings().value(JobsBaseHeader::widthsSetByUserKey()).toBool());

    // Created after the first session and before the second Table, so that table is built with the
    // French texts. Declared first, it is also destroyed last, and the texts stay in place as long
    // as the table lives.
    std::optional<JobsViewsTest::FrenchTexts> texts;
    if (french)
        texts.emplace();
    Table table;
    QAbstractItemModelTester tester(&table.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    table.jobs.addJobs(jobsAsOnTheDemoServer());
    // Proves that the language is in force. Without this check a translation that did not load
    // would let the French run pass on English texts.
    QCOMPARE(table.proxy.headerData(JobNameColumn, Qt::Horizontal).toString(),
             french ? QStringLiteral("Nom du travail") : QStringLiteral("Job Name"));
    QCOMPARE(table.proxy.index(0, StatusColumn).data().toString(),
             french ? QStringLiteral("En attente") : QStringLiteral("On hold"));
    QHeaderView& header = table.header();
    const QAbstractItemView& view = table.view;
    // The width is worked out from the view itself, as the texts differ by language. With true the
    // titles count in full, except for the two giving columns.
    table.view.resize(GuiTest::widthForTexts(view, kGiving, true), 400);
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    // The message is computed anew on failure and names the columns that are still cut.
    QTRY_VERIFY2(GuiTest::cutColumns(view, kGiving, true).isEmpty(), qPrintable(GuiTest::cutColumns(view, kGiving, true).join(", ")));
    // The empty column is narrower than its own title: the room for the others came from there.
    QVERIFY(header.sectionSize(CheckpointColumn) < ColumnFit::titleWidth(&header, CheckpointColumn));
    // "Metadata" gives up room too, but not below what its texts need.
    QVERIFY(header.sectionSize(MetadataColumn) >= view.sizeHintForColumn(MetadataColumn));
    QVERIFY2(GuiTest::layoutProblems(&table.view).isEmpty(), qPrintable(GuiTest::layoutProblems(&table.view).join('\n')));

    // Narrower, as wide as the texts and the titles' first letters need (narrower still where that
    // is all the titles, as in English): a title wider than its column's texts gives up its room,
    // down to its first letters ("Auft…"), before any text is cut; below that the table scrolls.
    table.view.resize(qMin(GuiTest::widthForTexts(view, kGiving, false), GuiTest::widthForTexts(view, kGiving, true) - 9),
                      400);
    // The smaller of two widths was set. If the texts need 640 and the full titles 700, it is 640,
    // as 691 is larger. Where both need 640, it is 631, so some title has to shrink in either
    // case. With false, a shortened title is accepted but no cut text.
    QTRY_VERIFY2(GuiTest::cutColumns(view, kGiving, false).isEmpty(), qPrintable(GuiTest::cutColumns(view, kGiving, false).join(", ")));
    QVERIFY2(GuiTest::layoutProblems(&table.view).isEmpty(), qPrintable(GuiTest::layoutProblems(&table.view).join('\n')));

    // Enough for every title, so the two columns that gave way must grow back, which shows that
    // their shrinking is not permanent.
    table.view.resize(1400, 400);
    QTRY_VERIFY(header.sectionSize(CheckpointColumn) >= ColumnFit::titleWidth(&header, CheckpointColumn));
    QVERIFY(header.sectionSize(MetadataColumn) >= ColumnFit::titleWidth(&header, MetadataColumn));
    QVERIFY2(GuiTest::cutColumns(view, kGiving, true).isEmpty(), qPrintable(GuiTest::cutColumns(view, kGiving, true).join(", ")));
    QVERIFY(!ColumnFit::userSetWidths(&header));
}

// A right press on a title opens the header's menu, which takes the release; a column shown from it
// and a click on a title (a sort) set no width: the widths still follow the texts.
void tst_JobsTableView::clicksAndColumnChoicesAreNotTheUsersWidths()
{
    Table table(1200, 400);
    QAbstractItemModelTester tester(&table.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    table.jobs.addJobs(jobsAsOnTheDemoServer());
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    JobsTableHeader& header = table.header();
    // The middle of "Status", used for both the right press and the later left click.
    const QPoint title(header.sectionViewportPosition(StatusColumn) + header.sectionSize(StatusColumn) / 2,
                       header.height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, title, header.viewport()->mapToGlobal(QPointF(title)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // The press is sent alone, without the release that QTest::mouseClick() would add.
    QApplication::sendEvent(header.viewport(), &press);
    header.columnActions().at(SizeColumn)->trigger();
    QVERIFY(!header.isSectionHidden(SizeColumn));
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(header.sortIndicatorSection(), int(StatusColumn));
    QVERIFY(!ColumnFit::userSetWidths(&header));

    // Read after the menu choice and the click, so the growth waited for below can come only from
    // the later job.
    const int before = header.sectionSize(InitiatedColumn);
    JobInfo09 later = serverJob(JobsTest::kFirst, "later", JobStatusSubmitted);
    later.initiated = QStringLiteral("Wednesday, 4 March 2026 05:17:07");
    table.jobs.addJobs({later});
    QTRY_VERIFY(header.sectionSize(InitiatedColumn) > before);
    QVERIFY(!ColumnFit::userSetWidths(&header));
}

// Once fitted, a shown table with room to spare stays as it is: the stretched last column following
// the view is no reason to fit again, which would measure every cell in view on every turn.
void tst_JobsTableView::aShownTableSettles()
{
    Table table(800, 400);
    table.jobs.addJobs(jobsAsOnTheDemoServer());
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    JobsTableHeader& header = table.header();
    table.proxy.sort(StatusColumn);
    // Made wider, as a user maximises the window.
    table.view.resize(1500, 900);
    // The fitting after the resize may take several turns. They are let through before the counter
    // is connected, so just the resizes of a table at rest are counted.
    QTest::qWait(300);
    int resized = 0;
    connect(&header, &QHeaderView::sectionResized, &header, [&resized] { ++resized; });
    QTest::qWait(300);
    // Zero and not merely few: a fitting that sets itself off again would show up here as a steady
    // count.
    QCOMPARE(resized, 0);
}

QTEST_MAIN(tst_JobsTableView)
#include "tst_JobsTableView.moc"
