// The filters pane's server items through the real engine against two test servers on 127.0.0.1:
// one that lets the user in and one that refuses the password. Their icons and tool tips, the
// server question the filter models ask first, and a server that goes or is disabled.
#include "FilterTestSupport.h"

#include "Client/FiltersPane/FilterItems.h"
#include "Client/FiltersPane/FilterPane.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QTest>
#include <QTextDocument>
#include <QTreeWidgetItemIterator>

using namespace Client09;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::TestServer;

namespace {

// Upper limit for each wait on the engine or on a server item's picture. The QTRY macros poll and
// go on as soon as the condition holds, so only a failing run takes the full time.
constexpr int kServersWaitMs = 30000;

// QIcon has no comparison of its own, so both icons are drawn at 16 pixels and their images
// compared. A null item gives false, which lets a caller poll for an item that may not be there.
bool showsIcon(const QTreeWidgetItem* item, const char* picture)
{
    const QIcon expected(QStringLiteral(":/PxClient/Images/") + QLatin1String(picture));
    return item && item->icon(0).pixmap(16).toImage() == expected.pixmap(16).toImage();
}

// Reads the tool tip as HTML and returns its plain text, so that the tests compare wording without
// depending on markup. A null item gives an empty text.
QString toolTipText(const QTreeWidgetItem* item)
{
    QTextDocument document;
    document.setHtml(item ? item->toolTip(0) : QString());
    return document.toPlainText();
}

} // namespace

// The engine, the two servers and their connections last for the whole run, while each test gets a
// new pane. Qt Test runs the slots in the order of their declaration, and the order matters: the
// first two tests need both connections, the third removes the first connection for good, and the
// last disables the second. A test that needs either connection intact belongs before those two.
class tst_FilterPaneServers : public QObject
{
    Q_OBJECT

private:
    ServerFilterItem* serverItem(ulong id) const;
    BaseFilterItem* fixedItem(int type) const;

    std::unique_ptr<FilterTest::Bench> m_bench;
    std::unique_ptr<TestServer> m_first;
    std::unique_ptr<TestServer> m_second;
    // Filled in by initTestCase. The tests also read 0 from currentServerFilter as "no server
    // chosen", so a real id has to differ from 0.
    ulong m_firstId = 0;
    ulong m_secondId = 0;
    std::unique_ptr<FilterPane> m_pane;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void serverItemsShowTheirConnections();
    void serverItemsAreAskedFirst();
    void goneServerResetsOnlyItsOwnChoice();
    void disabledServerShowsItAndGoes();
};

void tst_FilterPaneServers::initTestCase()
{
    m_bench = std::make_unique<FilterTest::Bench>();
    FilterTest::Bench::clear();
    useFastTimings();
    m_first = std::make_unique<TestServer>(FixtureBuilder().serverName(QStringLiteral("First")).build());
    m_second = std::make_unique<TestServer>(FixtureBuilder().serverName(QStringLiteral("Second")).build());
    QString error;
    // A server has to be started before its port is read for addConnection below.
    QVERIFY2(m_first->start(&error), qPrintable(error));
    QVERIFY2(m_second->start(&error), qPrintable(error));
    addTestUsers(*m_first);
    addTestUsers(*m_second);

    ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
    const QString host = QStringLiteral("127.0.0.1");
    // Both servers get the same test users. Only the password given here makes one connection
    // succeed and the other fail.
    m_firstId = engine->addConnection(QStringLiteral("operator"), QStringLiteral("secret"), host, m_first->port(), false, true).id();
    m_secondId = engine->addConnection(QStringLiteral("operator"), QStringLiteral("wrong"), host, m_second->port(), false, true).id();
    // Both connections must have reached their outcome before a pane is made: one is connected,
    // the other has its refusal as status text.
    QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(m_firstId), kServersWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(ConnectionInfo(m_secondId).statusText(), QStringLiteral("Incorrect user information"), kServersWaitMs);
}

void tst_FilterPaneServers::init()
{
    m_pane = std::make_unique<FilterPane>(nullptr);
    m_pane->refreshServerFilters();
}

void tst_FilterPaneServers::cleanup()
{
    // The pane goes after each test, and so before cleanupTestCase destroys the engine it shows.
    m_pane.reset();
}

void tst_FilterPaneServers::cleanupTestCase()
{
    // The engine goes first, while both servers still run, so that its connections do not see a
    // server vanish during the teardown.
    ClientLib09::ServerProxy::destroyInstance();
    m_first.reset();
    m_second.reset();
}

// Searches the whole tree at each call, and null means that the pane has no item for that
// connection. Look the item up again after refreshServerFilters instead of keeping the pointer,
// since the refresh can remove it.
ServerFilterItem* tst_FilterPaneServers::serverItem(ulong id) const
{
    for (QTreeWidgetItemIterator it(m_pane.get()); *it; ++it) {
        auto* item = dynamic_cast<ServerFilterItem*>(*it);
        if (item && item->connectionId() == id)
            return item;
    }
    return nullptr;
}

BaseFilterItem* tst_FilterPaneServers::fixedItem(int type) const
{
    for (QTreeWidgetItemIterator it(m_pane.get()); *it; ++it) {
        auto* item = dynamic_cast<BaseFilterItem*>(*it);
        // Server items are left out because the pane reports a chosen server's id as its filter
        // type: an id could equal the number of a fixed type and the wrong item would be returned.
        if (item && !dynamic_cast<ServerFilterItem*>(item) && item->filterType() == type)
            return item;
    }
    return nullptr;
}

void tst_FilterPaneServers::serverItemsShowTheirConnections()
{
    const QTreeWidgetItem* servers = fixedItem(ServersGroupFilter);
    QVERIFY(servers);
    QCOMPARE(servers->text(0), QStringLiteral("Torvex Servers"));
    // "All servers" comes first, followed by one item for each of the two connections.
    QCOMPARE(servers->childCount(), 3);
    QCOMPARE(servers->child(0), fixedItem(AllServersFilter));
    QVERIFY(serverItem(m_firstId) && serverItem(m_secondId));

    const ServerFilterItem* first = serverItem(m_firstId);
    const ServerFilterItem* second = serverItem(m_secondId);
    // The refused connection tries again and again; the status timer's refresh catches it between
    // two tries.
    QTRY_VERIFY_WITH_TIMEOUT((m_pane->refreshServersStatus(), showsIcon(first, "img_ConnectItemOk.png")
                              && showsIcon(second, "img_ConnectItemFailed.png")
                              && toolTipText(second) == QLatin1String("Second : Incorrect user information")),
                             kServersWaitMs);
    QCOMPARE(first->text(0), QStringLiteral("First"));
    QCOMPARE(first->text(1), QStringLiteral("operator"));
    QCOMPARE(toolTipText(first), QStringLiteral("First: connected as operator on server 127.0.0.1"));
    // The name was never passed to addConnection. It is the one the fixture gave the server, shown
    // although the login was refused.
    QCOMPARE(second->text(0), QStringLiteral("Second"));
}

void tst_FilterPaneServers::serverItemsAreAskedFirst()
{
    m_pane->changeView(JobsView);
    m_pane->setCurrentItem(serverItem(m_firstId));
    QCOMPARE(m_pane->currentServerFilter(JobsView), m_firstId);
    // For a server item the type is the connection id itself. A caller that asked for the type
    // first could take the id for a fixed filter, hence the server question comes before it.
    QCOMPARE(m_pane->currentFilterType(JobsView), int(m_firstId));
    QCOMPARE(m_pane->currentCustomFilter(JobsView), nullptr);
    m_pane->setCurrentItem(fixedItem(AllServersFilter));
    // "All servers" is a fixed item, so it answers 0 like any filter that names no single server.
    QCOMPARE(m_pane->currentServerFilter(JobsView), 0ul);
    m_pane->setCurrentItem(fixedItem(AlertJobsFilter));
    QCOMPARE(m_pane->currentServerFilter(JobsView), 0ul);
    QCOMPARE(m_pane->currentFilterType(JobsView), int(AlertJobsFilter));
}

void tst_FilterPaneServers::goneServerResetsOnlyItsOwnChoice()
{
    // Each view keeps its own choice. The jobs view is left on the first server and the messages
    // view on another filter, so the server goes while the view that chose it is not the current
    // one.
    m_pane->changeView(JobsView);
    m_pane->setCurrentItem(serverItem(m_firstId));
    m_pane->changeView(MessagesView);
    BaseFilterItem* alertJobs = fixedItem(AlertJobsFilter);
    m_pane->setCurrentItem(alertJobs);

    QVERIFY(ClientLib09::ServerProxy::instance()->removeConnection(m_firstId));
    // The removal takes effect in the engine; this refresh brings the pane's items in line with
    // it.
    m_pane->refreshServerFilters();
    QCOMPARE(serverItem(m_firstId), nullptr);
    QCOMPARE(fixedItem(ServersGroupFilter)->childCount(), 2);
    // The same item is still current, so the refresh left the choice of the view on show alone.
    QCOMPARE(m_pane->currentItem(), alertJobs);
    // The jobs view's choice falls back to "All servers" at once, before that view is shown again.
    QCOMPARE(m_pane->currentFilterType(JobsView), int(AllServersFilter));
    QCOMPARE(m_pane->currentServerFilter(JobsView), 0ul);
    m_pane->changeView(JobsView);
    QCOMPARE(m_pane->currentItem(), fixedItem(AllServersFilter));
}

void tst_FilterPaneServers::disabledServerShowsItAndGoes()
{
    m_pane->changeView(JobsView);
    // Here the server is chosen in the view on show, unlike in the test before, where it was
    // chosen in the other one.
    m_pane->setCurrentItem(serverItem(m_secondId));
    ConnectionInfo second(m_secondId);
    second.setEnabled(false);
    second.applySettings();
    // The status refresh only changes the picture, and the item stays. It is looked up afresh at
    // each poll, and showsIcon takes a null.
    QTRY_VERIFY_WITH_TIMEOUT((m_pane->refreshServersStatus(), showsIcon(serverItem(m_secondId), "img_ConnectItemDisabled.png")),
                             kServersWaitMs);
    // Only this refresh drops the disabled server's item, and the current choice moves to "All
    // servers" with it.
    m_pane->refreshServerFilters();
    QCOMPARE(serverItem(m_secondId), nullptr);
    QCOMPARE(m_pane->currentItem(), fixedItem(AllServersFilter));
    QCOMPARE(m_pane->currentServerFilter(JobsView), 0ul);
}

QTEST_MAIN(tst_FilterPaneServers)
#include "tst_FilterPaneServers.moc"
