// The log pane as X draws it under the client's style sheet, for people to look at: 10,000
// messages coloured by type with a filter text and its history open, and a search in progress.
#include "BasicQtGui/Views/ColumnFit.h"
#include "GuiLib/LogPane/FilterComboBox.h"
#include "GuiLib/LogPane/FilterHeaderView.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"

#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/LogPaneTestSupport/HeaderFilterProxyModel.h"
#include "tests/LogPaneTestSupport/SampleLogRecords.h"
#include "tests/LogPaneTestSupport/ShortTimings.h"
#include "tests/LogPaneTestSupport/TestLogModel.h"
#include "tests/LogPaneTestSupport/TestMessagePane.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>

using LogPaneTest::kFirstServer;
using LogPaneTest::kSecondServer;
using LogPaneTest::TestMessagePane;

namespace {

// A pane of 10,000 messages of today on two servers.
void fill(TestMessagePane& pane)
{
    pane.provider().setStartTime(QDateTime(QDate::currentDate(), QTime(8, 0)));
    pane.provider().addMessages(kFirstServer, 5000);
    pane.provider().addMessages(kSecondServer, 5000);
    pane.refreshLogs();
    pane.provider().addMessages(kFirstServer, 1500);
    pane.provider().addMessages(kSecondServer, 1500);
    pane.refreshLogs();
    // Columns as wide as their texts, as the client's messages table has them, in a window as large as
    // the smallest screen the client is made for leaves it.
    ColumnFit::fitColumnsToTexts(pane.view(), pane.view()->horizontalHeader());
    pane.resize(930, 500);
}

void typeFilterAndLeave(GuiLib::FilterComboBox* box, const QString& text)
{
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &leave);
}

} // namespace

class tst_LogPaneScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void messagesWithFilterHistory();
    void searchInProgress();
};

void tst_LogPaneScreenshots::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    GuiLib::loadApplicationStyleSheet(qApp);
    GuiLib::LogPaneTimings::setCurrent(LogPaneTest::shortTimings());
}

void tst_LogPaneScreenshots::init()
{
    QSettings().clear();
}

void tst_LogPaneScreenshots::messagesWithFilterHistory()
{
    TestMessagePane pane;
    pane.setWindowTitle(QStringLiteral("Messages"));
    fill(pane);
    QCOMPARE(pane.model()->rowCount(), 10000);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QTRY_VERIFY(pane.statusLabel()->text().startsWith("Showing 10000 messages out of 10000 since Today"));
    GUITEST_SCREENSHOT(&pane, QStringLiteral("messages"));

    const auto boxes = pane.filterHeader()->findChildren<GuiLib::FilterComboBox*>();
    GuiLib::FilterComboBox* type = boxes.at(GuiLib::TypeColumn);
    for (const char* text : {"warn", "info", "err"})
        typeFilterAndLeave(type, text);
    QTRY_COMPARE(pane.proxy()->rowCount(), 2000);
    QTRY_VERIFY(pane.statusLabel()->text().startsWith("Showing 2000 messages"));
    type->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(type->view()->window()));
    GUITEST_SCREENSHOT(&pane, QStringLiteral("type-filter-history-open"));
    type->hidePopup();
}

void tst_LogPaneScreenshots::searchInProgress()
{
    TestMessagePane pane;
    pane.setWindowTitle(QStringLiteral("Messages"));
    fill(pane);
    // Newer messages of the second server after a gap in its ids, so the search takes two steps.
    const QDateTime next = QDateTime(QDate::currentDate(), QTime(8, 0)).addSecs(6500);
    pane.provider().addRecord(kSecondServer, LogPaneTest::sampleRecord(kSecondServer, 150000, "info", next));
    pane.provider().addMessages(kSecondServer, 2000);
    pane.refreshLogs();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.model()->setHeaderData(GuiLib::FlowColumn, Qt::Horizontal, "Brochures", GuiLib::LogRoles::FilterText);
    QTRY_VERIFY(pane.searchAction()->isEnabled());

    QImage shot;
    QStringList problems;
    int steps = 0;
    pane.provider().setDuringTakePage([&] {
        if (++steps != 2)
            return;
        pane.updateMessage();
        // The test pane's columns keep their widths (the client's table follows its texts), and the
        // times found meanwhile may have grown a digit ("9:59 AM", "10:00 AM").
        pane.findChild<QTableView*>()->resizeColumnToContents(GuiLib::TimeColumn);
        shot = GuiTest::saveScreenshot(&pane, QStringLiteral("search-in-progress"));
        problems = GuiTest::screenProblems(&pane) + GuiTest::layoutProblems(&pane);
    });
    pane.searchAction()->trigger();
    QTRY_COMPARE(pane.model()->state(), int(GuiLib::BasicLogModel::SearchResults));
    QCOMPARE(steps, 2);
    QVERIFY(!shot.isNull());
    QVERIFY(!GuiTest::isSingleColour(shot));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_LogPaneScreenshots)
#include "tst_LogPaneScreenshots.moc"
