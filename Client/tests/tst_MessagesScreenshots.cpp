// Screenshots of the messages pane on Xvfb: the pane before its first refresh, message cards of
// every type, cards of long times and names on wide panes, and the table with column filters and the
// values of a column's drop-down.
#include "MessagesTestSupport.h"

#include "Client/MessagesPane/MessageFilterModel.h"
#include "Client/MessagesPane/MessagePane.h"
#include "Client/MessagesPane/MsgTableView.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "GuiLib/LogPane/FilterComboBox.h"
#include "GuiLib/LogPane/FilterHeaderView.h"
#include "GuiLib/LogPane/LogFilters.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QDateTime>
#include <QTest>

using Client09::MessagePane;

class tst_MessagesScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void beforeFirstRefresh_data();
    void beforeFirstRefresh();
    void cardsOfMixedTypes();
    void wideCardsShowTheirTextsWhole_data();
    void wideCardsShowTheirTextsWhole();
    void tableWithColumnFilters();
    void loadingNewerMessages();
    void tableAtFirstSight();
    void narrowTableInFrench();
};

namespace {

// The pane as a table of 1100 x 420 on the screen, its messages loaded.
bool showLoadedTable(MessagePane& pane)
{
    pane.applyTableView();
    pane.resize(1100, 420);
    pane.show();
    return QTest::qWaitForWindowExposed(&pane) && MessagesTest::refreshAndWait(pane);
}

} // namespace

void tst_MessagesScreenshots::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    GuiTest::useFixedFont();
}

void tst_MessagesScreenshots::init()
{
    QSettings().clear();
    MessagesTest::installEngine(12);
}

void tst_MessagesScreenshots::cleanup()
{
    ClientLib09::ServerProxy::destroyInstance();
}

void tst_MessagesScreenshots::beforeFirstRefresh_data()
{
    QTest::addColumn<bool>("table");
    QTest::newRow("cards") << false;
    QTest::newRow("table") << true;
}

// Nothing is loaded before the first Refresh: the empty view and the status bar say so alike.
void tst_MessagesScreenshots::beforeFirstRefresh()
{
    QFETCH(bool, table);
    MessagePane pane(nullptr);
    if (table)
        pane.applyTableView();
    pane.resize(900, 420);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // (The table's proxy tells "Filtering..." while it takes the view's sorting.)
    QTRY_COMPARE(pane.statusLabel()->text(), QStringLiteral("Messages are not loaded yet"));
    const QString status = pane.statusLabel()->text();
    QCOMPARE((table ? pane.tableProxy() : pane.cardProxy())->emptyViewText(), status);
    GUITEST_SCREENSHOT(&pane, table ? QStringLiteral("not-loaded-table") : QStringLiteral("not-loaded-cards"));
}

void tst_MessagesScreenshots::cardsOfMixedTypes()
{
    MessagePane pane(nullptr);
    pane.resize(900, 520);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(MessagesTest::refreshAndWait(pane));
    QTest::qWait(200);
    GUITEST_SCREENSHOT(&pane, "cards");
}

void tst_MessagesScreenshots::wideCardsShowTheirTextsWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1380") << 1380;
    QTest::newRow("1600") << 1600;
}

// Times written out as the demo server writes them, and the flow element line: neither is cut while
// the card has room.
void tst_MessagesScreenshots::wideCardsShowTheirTextsWhole()
{
    QFETCH(int, width);
    QList<LogRecord> records = MessagesTest::sampleMessages(1, QStringLiteral("Torvex Demo Server"), 6);
    for (LogRecord& record : records) {
        record.time = QStringLiteral("4 Mar 2026 05:%1:23").arg(record.id + 10);
        record.flow = QStringLiteral("Editors tour");
        record.element = QStringLiteral("Approve brochure");
    }
    auto* engine = static_cast<ClientLib09::FakeServerProxy*>(ClientLib09::ServerProxy::instance());
    engine->setLogRecords(1, records);
    engine->setLogRecords(2, {});
    MessagePane pane(nullptr);
    pane.resize(width, 520);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(MessagesTest::refreshAndWait(pane));
    QTest::qWait(200);
    GUITEST_SCREENSHOT(&pane, QStringLiteral("cards-%1-wide").arg(width));
}

// The servers keep their answers to a refresh: the rows stay, and the status line says newer
// messages are loading.
void tst_MessagesScreenshots::loadingNewerMessages()
{
    MessagePane pane(nullptr);
    QVERIFY(showLoadedTable(pane));
    auto* engine = static_cast<ClientLib09::FakeServerProxy*>(ClientLib09::ServerProxy::instance());
    engine->setAnswerDelay(QStringLiteral("queryLog"), ClientLib09::FakeServerProxy::kHeld);
    pane.refreshAction()->trigger();
    QTRY_VERIFY(pane.statusLabel()->text().endsWith(QStringLiteral("; loading newer messages...")));
    QTest::qWait(100);
    GUITEST_SCREENSHOT(&pane, "loading-newer-messages");
    engine->releaseAnswers();
    QTRY_VERIFY(!pane.statusLabel()->text().contains(QStringLiteral("loading")));
}

void tst_MessagesScreenshots::tableWithColumnFilters()
{
    MessagePane pane(nullptr);
    QVERIFY(showLoadedTable(pane));
    // The filter fields as the user left them: the module column starting with "flow", the flow
    // column holding "o" (the header's saved form: count, section, text, each ended by U+0000).
    const QChar end(0);
    pane.messageTable()->filterHeader()->restoreState(QStringList{"2", "2", "flow", "2", "3", "o", ""}.join(end));
    pane.tableProxy()->RefreshModel();
    pane.messageTable()->resetColOrder();
    QTest::qWait(100);
    GUITEST_SCREENSHOT(&pane, "table");

    // The flow column's drop-down: "no filtering", then the flows of the loaded messages.
    const auto boxes = pane.messageTable()->filterHeader()->findChildren<GuiLib::FilterComboBox*>();
    GuiLib::FilterComboBox* flows = boxes.at(GuiLib::FlowColumn);
    QTRY_VERIFY(!flows->valueTexts().isEmpty());
    flows->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(flows->view()->window()));
    GUITEST_SCREENSHOT(&pane, "flow-filter-values-open");
    flows->hidePopup();
}

// The table as a user first sees it, the widths left by an earlier session before any message had
// come: times and server names written out as the demo server writes them show whole while the
// message column has room.
void tst_MessagesScreenshots::tableAtFirstSight()
{
    {
        MessagePane earlier(nullptr);
        earlier.applyTableView();
        earlier.resize(1300, 420);
        earlier.show();
        QVERIFY(QTest::qWaitForWindowExposed(&earlier));
    }
    QList<LogRecord> records = MessagesTest::sampleMessages(1, QStringLiteral("Torvex Demo Server"), 12);
    for (LogRecord& record : records) {
        // Written as the demo server writes it, a day after the other server's messages, so that the
        // newest come first as the table sorts them.
        const QDateTime time(QDate(2026, 12, 14), QTime(5, int(record.id) + 10, 6));
        record.timeStamp = uint(time.toSecsSinceEpoch());
        record.time = QStringLiteral("14 Dec 2026 05:%1:06").arg(record.id + 10);
    }
    static_cast<ClientLib09::FakeServerProxy*>(ClientLib09::ServerProxy::instance())->setLogRecords(1, records);
    MessagePane pane(nullptr);
    pane.applyTableView();
    pane.resize(1300, 420);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(MessagesTest::refreshAndWait(pane));
    QTest::qWait(200);
    GUITEST_SCREENSHOT(&pane, "table-at-first-sight");
}

// The table after a sorted session, started again in French with messages of no flow element, in a
// pane too narrow for every column's texts and titles: the empty "Élément de flux" and the stretched
// "Message" give up their room, so that the other texts show whole.
void tst_MessagesScreenshots::narrowTableInFrench()
{
    auto* engine = static_cast<ClientLib09::FakeServerProxy*>(ClientLib09::ServerProxy::instance());
    QList<LogRecord> records = MessagesTest::sampleMessages(1, QStringLiteral("Torvex Demo Server"), 12);
    for (LogRecord& record : records) {
        record.element.clear();
        record.time = QStringLiteral("14 Dec 2026 05:%1:06").arg(record.id + 10);
    }
    engine->setLogRecords(1, records);
    engine->setLogRecords(2, {});
    {
        MessagePane earlier(nullptr);
        earlier.applyTableView();
        earlier.resize(1300, 420);
        earlier.show();
        QVERIFY(QTest::qWaitForWindowExposed(&earlier));
        QVERIFY(MessagesTest::refreshAndWait(earlier));
        earlier.messageTable()->sortByColumn(GuiLib::FlowColumn, Qt::AscendingOrder);
    }
    const MessagesTest::FrenchTitles french;
    MessagePane pane(nullptr);
    pane.applyTableView();
    pane.resize(820, 420);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(MessagesTest::refreshAndWait(pane));
    QTest::qWait(200);
    GUITEST_SCREENSHOT(&pane, "table-french-narrow");
}

QTEST_MAIN(tst_MessagesScreenshots)
#include "tst_MessagesScreenshots.moc"
