// The grouped jobs tree with its header, offscreen, over the grouped model and proxy: grouping
// from the table's header, grouped columns hidden, the end of grouping, the click on a group row,
// and the group band checked by rendering into an image.
#include "JobsTestSupport.h"
#include "JobsViewsTestSupport.h"

#include "Client/JobsPane/JobGroupFilterModel.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsGroupHeader.h"
#include "Client/JobsPane/JobsGroupModel.h"
#include "Client/JobsPane/JobsGroupView.h"
#include "Client/JobsPane/JobsTableHeader.h"
#include "Client/JobsPane/JobsTableView.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QModelIndex>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace Client09;
using JobsTest::kFirst;
using JobsTest::kSecond;
using JobsTest::serverJob;
using JobsViewsTest::groupRow;
using JobsViewsTest::jobOn;
using JobsViewsTest::setUpProxy;

namespace {

const QColor kBase(20, 200, 40);
const QColor kText(0, 0, 0);
const QColor kHighlight(200, 30, 160);
const QColor kBackground(250, 10, 10);

// The grouped view as the jobs pane sets it up.
struct Grouped
{
    Grouped()
        : groups(&jobs)
    {
        setUpProxy(proxy, &groups);
        view.setJobsModel(&proxy);
        QObject::connect(view.jobsHeader(), &JobsGroupHeader::ReGroupItems, &groups, &JobsGroupModel::ReGroupItems);
        view.resize(700, 300);
    }

    JobsGroupHeader& header() { return *view.jobsHeader(); }

    JobModel jobs;
    JobsGroupModel groups;
    JobGroupFilterModel proxy;
    JobsGroupView view;
};

} // namespace

class tst_JobsGroupView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void groupingPickedInTheTableGroupsHere();
    void removingTheLastGroupingReturnsToTheTable();
    void removingOneOfTwoGroupingsRegroups();
    void jobNameIsNeverGrouped();
    void clickSpansAndFoldsAGroupRow();
    void groupsOpenAfterRegroupingAndArrivals();
    void searchKeepsWhatTheUserOpenedAndClosed();
    void bandCoversTheRowFromItsIndentation();
    void keyWiderThanTheViewEndsWithEllipsis();
};

void tst_JobsGroupView::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
    GuiTest::useFixedFont(12);
}

void tst_JobsGroupView::init()
{
    QSettings().clear();
    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
}

void tst_JobsGroupView::cleanup()
{
    ClientLib09::ServerProxy::destroyInstance();
}

void tst_JobsGroupView::groupingPickedInTheTableGroupsHere()
{
    JobModel tableJobs;
    JobsTableView table;
    table.setJobsModel(&tableJobs);
    Grouped grouped;
    grouped.jobs.addJobs({jobOn(kFirst, "a", JobStatusAlert, "First"), jobOn(kSecond, "b", JobStatusCompleted, "Second")});
    QObject::connect(table.jobsHeader(), &JobsBaseHeader::ClickGroupBy, &grouped.header(), &JobsGroupHeader::GroupByClicked);
    QSignalSpy regroup(&grouped.header(), &JobsGroupHeader::ReGroupItems);

    table.jobsHeader()->groupByActions().at(ServerColumn)->trigger();
    QCOMPARE(regroup.count(), 1);
    QVERIFY(grouped.header().groupByActions().at(ServerColumn)->isChecked());
    QCOMPARE(QSettings().value(QStringLiteral("JobsPane/ShownColumnGroup/Server")).toBool(), true);
    QCOMPARE(grouped.groups.groupColumns(), QStringList{"Server"});
    QVERIFY(grouped.header().isSectionHidden(ServerColumn));
    QVERIFY(!grouped.header().columnActions().at(ServerColumn)->isEnabled());
    QCOMPARE(grouped.proxy.rowCount(), 2);
    QVERIFY(!table.jobsHeader()->groupByActions().at(ServerColumn)->isChecked());
}

void tst_JobsGroupView::removingTheLastGroupingReturnsToTheTable()
{
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Status"), true);
    QSettings().setValue(QStringLiteral("JobsView/GroupMode"), true);
    Grouped grouped;
    QVERIFY(grouped.header().isSectionHidden(StatusColumn));
    QSignalSpy changeView(&grouped.header(), &JobsBaseHeader::ChangeView);
    QSignalSpy sync(&grouped.header(), &JobsGroupHeader::SyncTableMenu);
    QSignalSpy regroup(&grouped.header(), &JobsGroupHeader::ReGroupItems);

    grouped.header().groupByActions().at(StatusColumn)->trigger();
    QCOMPARE(changeView.count(), 1);
    QCOMPARE(changeView.at(0).at(0).toBool(), false);
    QCOMPARE(sync.count(), 1);
    QCOMPARE(regroup.count(), 0);
    QCOMPARE(QSettings().value(QStringLiteral("JobsView/GroupMode")).toBool(), false);
    QCOMPARE(QSettings().value(QStringLiteral("JobsPane/ShownColumnGroup/Status")).toBool(), false);
    // The column comes back as its "Show Columns" setting says (shown by default).
    QVERIFY(!grouped.header().isSectionHidden(StatusColumn));
    QVERIFY(grouped.header().columnActions().at(StatusColumn)->isEnabled());
}

void tst_JobsGroupView::removingOneOfTwoGroupingsRegroups()
{
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Status"), true);
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Flow"), true);
    Grouped grouped;
    QSignalSpy changeView(&grouped.header(), &JobsBaseHeader::ChangeView);
    grouped.header().groupByActions().at(StatusColumn)->trigger();
    QCOMPARE(changeView.count(), 0);
    QCOMPARE(grouped.groups.groupColumns(), QStringList{"Flow"});
    QVERIFY(!grouped.header().isSectionHidden(StatusColumn));
    QVERIFY(grouped.header().isSectionHidden(FlowColumn));
}

void tst_JobsGroupView::jobNameIsNeverGrouped()
{
    Grouped grouped;
    QSignalSpy regroup(&grouped.header(), &JobsGroupHeader::ReGroupItems);
    grouped.header().GroupByClicked(JobNameColumn);
    grouped.header().GroupByClicked(JobColumnCount);
    QCOMPARE(regroup.count(), 0);
    QVERIFY(!grouped.header().groupByActions().at(JobNameColumn)->isChecked());
}

void tst_JobsGroupView::clickSpansAndFoldsAGroupRow()
{
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Status"), true);
    Grouped grouped;
    grouped.jobs.addJobs({jobOn(kFirst, "a", JobStatusAlert, "First"), jobOn(kFirst, "c", JobStatusCompleted, "First")});
    grouped.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grouped.view));
    const QModelIndex alert = groupRow(grouped.proxy, "Status:Alert");
    QVERIFY(grouped.view.isExpanded(alert));
    QVERIFY(!grouped.view.isFirstColumnSpanned(alert.row(), QModelIndex()));

    const QPoint centre = grouped.view.visualRect(alert).center();
    QTest::mouseClick(grouped.view.viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(grouped.view.isFirstColumnSpanned(alert.row(), QModelIndex()));
    QVERIFY(!grouped.view.isExpanded(alert));
    QTest::mouseClick(grouped.view.viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(grouped.view.isExpanded(alert));
}

void tst_JobsGroupView::groupsOpenAfterRegroupingAndArrivals()
{
    Grouped grouped;
    grouped.jobs.addJobs({jobOn(kFirst, "a", JobStatusAlert, "First")});
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Status"), true);
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Server"), true);
    grouped.groups.ReGroupItems();
    const QModelIndex alert = groupRow(grouped.proxy, "Status:Alert");
    QVERIFY(grouped.view.isExpanded(alert));
    QVERIFY(grouped.view.isExpanded(groupRow(grouped.proxy, "Server:First", alert)));

    grouped.jobs.addJobs({jobOn(kSecond, "b", JobStatusCompleted, "Second")});
    const QModelIndex completed = groupRow(grouped.proxy, "Status:Completed");
    QVERIFY(grouped.view.isExpanded(completed));
    QVERIFY(grouped.view.isExpanded(groupRow(grouped.proxy, "Server:Second", completed)));
}

// Groups the search hides come back as the user left them, and so do those it only thins out.
void tst_JobsGroupView::searchKeepsWhatTheUserOpenedAndClosed()
{
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Status"), true);
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Server"), true);
    Grouped grouped;
    grouped.jobs.addJobs({jobOn(kFirst, "abc", JobStatusAlert, "First"), jobOn(kFirst, "other", JobStatusAlert, "First"),
        jobOn(kSecond, "done", JobStatusCompleted, "Second"), jobOn(kSecond, "held", JobStatusOnHold, "Second")});
    const auto group = [&grouped](const char* key, const char* server) {
        return groupRow(grouped.proxy, QLatin1String(server), groupRow(grouped.proxy, QLatin1String(key)));
    };
    grouped.view.collapse(groupRow(grouped.proxy, "Status:Completed"));
    grouped.view.collapse(group("Status:Alert", "Server:First"));
    SearchWidget search(nullptr, 190);
    search.changeView(JobsView);
    search.settingsAction(SearchWidget::JobNameField)->setChecked(true);
    grouped.proxy.setSearchWidget(&search);

    for (const char* text : {"abc", "", "o", ""}) {
        search.setText(QLatin1String(text));
        grouped.proxy.RefreshModel();
        const QModelIndex alert = groupRow(grouped.proxy, "Status:Alert");
        QVERIFY2(alert.isValid(), text);
        QVERIFY2(grouped.view.isExpanded(alert), text);
        QVERIFY2(!grouped.view.isExpanded(group("Status:Alert", "Server:First")), text);
        const QModelIndex completed = groupRow(grouped.proxy, "Status:Completed");
        QVERIFY2(!completed.isValid() || !grouped.view.isExpanded(completed), text);
        const QModelIndex held = groupRow(grouped.proxy, "Status:On hold");
        QVERIFY2(!held.isValid() || grouped.view.isExpanded(held), text);
    }
    // The user opens a group again: it stays open.
    grouped.view.expand(groupRow(grouped.proxy, "Status:Completed"));
    search.setText(QStringLiteral("abc"));
    grouped.proxy.RefreshModel();
    search.setText(QString());
    grouped.proxy.RefreshModel();
    QVERIFY(grouped.view.isExpanded(groupRow(grouped.proxy, "Status:Completed")));
    grouped.proxy.setSearchWidget(nullptr);
}

void tst_JobsGroupView::bandCoversTheRowFromItsIndentation()
{
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Status"), true);
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Server"), true);
    Grouped grouped;
    QPalette palette = grouped.view.palette();
    palette.setColor(QPalette::Base, kBase);
    palette.setColor(QPalette::Text, kText);
    palette.setColor(QPalette::Highlight, kHighlight);
    palette.setColor(QPalette::Window, kBackground);
    grouped.view.setPalette(palette);
    grouped.view.viewport()->setBackgroundRole(QPalette::Window);
    grouped.jobs.addJobs({jobOn(kFirst, "a", JobStatusAlert, "First")});
    grouped.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grouped.view));
    grouped.view.activateWindow();

    const QModelIndex status = groupRow(grouped.proxy, "Status:Alert");
    const QModelIndex server = groupRow(grouped.proxy, "Server:First", status);
    const int width = grouped.view.viewport()->width();
    QImage image = grouped.view.viewport()->grab().toImage();
    const auto pixel = [&image](int x, int y) { return QColor(image.pixel(x, y)); };

    const QRect top = grouped.view.visualRect(status);
    QCOMPARE(pixel(21, top.top() + 1), kBase);
    QVERIFY(pixel(10, top.top() + 1) != kBase);
    QCOMPARE(pixel(width - 2, top.top() + 1), kBase);
    const QRect nested = grouped.view.visualRect(server);
    QCOMPARE(pixel(42, nested.top() + 1), kBase);
    QCOMPARE(pixel(width - 2, nested.bottom() - 1), kBase);
    QVERIFY(pixel(30, nested.top() + 1) != kBase);
    // The key is written in the text colour.
    int textPixels = 0;
    for (int x = 42; x < 200; ++x) {
        for (int y = nested.top(); y <= nested.bottom(); ++y)
            textPixels += pixel(x, y).lightness() < 60 ? 1 : 0;
    }
    QVERIFY(textPixels > 20);

    // A selected group row: the highlight.
    grouped.view.selectionModel()->select(server, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    image = grouped.view.viewport()->grab().toImage();
    const QColor selected = pixel(width - 2, nested.top() + 1);
    QVERIFY2(selected == kHighlight || selected == palette.color(QPalette::Inactive, QPalette::Highlight),
             qPrintable(selected.name()));
}

// A group's key (a server's name) wider than the view shows its start and "…" inside the view.
void tst_JobsGroupView::keyWiderThanTheViewEndsWithEllipsis()
{
    QSettings().setValue(QStringLiteral("JobsPane/ShownColumnGroup/Server"), true);
    Grouped grouped;
    const QString server = QStringLiteral("Prepress server of the northern warehouse's regional print shop");
    grouped.jobs.addJobs({jobOn(kFirst, "a", JobStatusAlert, server)});
    grouped.view.resize(220, 200);
    grouped.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grouped.view));
    QWidget* viewport = grouped.view.viewport();
    const QRect band = grouped.view.visualRect(groupRow(grouped.proxy, "Server:" + server));
    GuiTest::TextPaintRecorder recorder(viewport->size());
    viewport->render(&recorder, QPoint(), QRegion(), {});
    QStringList keys;
    for (const GuiTest::PaintedText& text : recorder.texts()) {
        const double middle = text.box.center().y();
        if (middle < band.top() || middle > band.bottom())
            continue;
        keys << text.text;
        QVERIFY2(QRectF(viewport->rect()).adjusted(-1, -1, 1, 1).contains(text.box), qPrintable(text.text));
    }
    QCOMPARE(keys.size(), 1);
    QVERIFY2(keys.first().endsWith(QChar(0x2026)), qPrintable(keys.first()));
    QVERIFY2(keys.first().size() > 4, qPrintable(keys.first()));
}

QTEST_MAIN(tst_JobsGroupView)
#include "tst_JobsGroupView.moc"
