/*
 * Checks a handle that stores a connection's id and reads or writes the live connection through
 * it. Most tests build a ServerConnection on the stack, change it through a ConnectionInfo and
 * then look at settingsChanged() on the connection itself. That flag goes up when a changed value
 * leaves the settings complete and enabled, and comes down when they become incomplete or
 * disabled. The last test follows a handle past the end of its connection.
 */
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ServerConnection.h"

#include <QTest>

#include <memory>

class tst_ConnectionInfo : public QObject
{
    Q_OBJECT

private slots:
    void roleNames_data();
    void roleNames();
    void handleReadsThroughToTheConnection();
    void changeThatLeavesSettingsIncompleteClearsTheFlag();
    void unchangedValueLeavesTheFlagAlone();
    void serverNameDoesNotAskForReconnecting();
    void handleOfARemovedConnectionReadsNothing();
};

// Roles 0 to 3 have their own names. The rows 4 and -1 lie just outside that range on either side
// and must fall back to the name of role 0.
void tst_ConnectionInfo::roleNames_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QStringLiteral("Operator");
    QTest::newRow("1") << 1 << QStringLiteral("JobManager");
    QTest::newRow("2") << 2 << QStringLiteral("Administrator");
    QTest::newRow("3") << 3 << QStringLiteral("Customer");
    QTest::newRow("4") << 4 << QStringLiteral("Operator");
    QTest::newRow("-1") << -1 << QStringLiteral("Operator");
}

void tst_ConnectionInfo::roleNames()
{
    QFETCH(int, role);
    QFETCH(QString, name);
    QCOMPARE(ConnectionInfo::roleName(role), name);
}

void tst_ConnectionInfo::handleReadsThroughToTheConnection()
{
    ServerConnection connection(
        QStringLiteral("user"), QStringLiteral("pass"), QStringLiteral("host"), 51088, false, true);
    ConnectionInfo info(&connection);
    // Looks the connection up by number alone, so this works only while the ServerConnection above
    // is alive.
    ConnectionInfo byId(connection.id());
    ConnectionInfo copy;
    copy = info;
    for (const ConnectionInfo* handle : {&info, &byId, &copy}) {
        QVERIFY(handle->isValid());
        QCOMPARE(handle->id(), connection.id());
        QCOMPARE(handle->userName(), QStringLiteral("user"));
        QCOMPARE(handle->host(), QStringLiteral("host"));
        QCOMPARE(handle->port(), 51088);
        QVERIFY(handle->isComplete());
        QCOMPARE(handle->statusText(), QStringLiteral("Never connected"));
        QCOMPARE(handle->endpointUrl(), QByteArray("http://host:51088"));
    }
    // Written through one handle and read through another: the new name shows at once, before
    // applySettings(), because the handles share the connection and keep no values of their own.
    copy.setUserName(QStringLiteral("other"));
    QCOMPARE(info.userName(), QStringLiteral("other"));
    QVERIFY(connection.settingsChanged());
    info.applySettings();
}

void tst_ConnectionInfo::changeThatLeavesSettingsIncompleteClearsTheFlag()
{
    ServerConnection connection(
        QString(), QStringLiteral("pass"), QStringLiteral("host"), 51088, false, true);
    ConnectionInfo info(&connection);
    // The host does change here, but the user name is still empty, so the flag stays down until
    // the next setter completes the settings.
    info.setHost(QStringLiteral("other"));
    QVERIFY(!connection.settingsChanged());
    info.setUserName(QStringLiteral("user"));
    QVERIFY(connection.settingsChanged());
    info.setPort(0);
    QVERIFY(!connection.settingsChanged());
    info.setPort(51089);
    QVERIFY(connection.settingsChanged());
    info.setEnabled(false);
    QVERIFY(!connection.settingsChanged());
}

void tst_ConnectionInfo::unchangedValueLeavesTheFlagAlone()
{
    ServerConnection connection(
        QStringLiteral("user"), QStringLiteral("pass"), QStringLiteral("host"), 51088, false, true);
    ConnectionInfo info(&connection);
    info.setPort(51088);
    QVERIFY(!connection.settingsChanged());
    info.setPassword(QStringLiteral("new"));
    QVERIFY(connection.settingsChanged());
    // The first call changes 51088 to 0 and clears the flag; the second changes nothing and must
    // not raise it again.
    info.setPort(0);
    info.setPort(0);
    QVERIFY(!connection.settingsChanged());
}

void tst_ConnectionInfo::serverNameDoesNotAskForReconnecting()
{
    ServerConnection connection(
        QStringLiteral("user"), QStringLiteral("pass"), QStringLiteral("host"), 51088, false, true);
    ConnectionInfo info(&connection);
    info.setServerName(QStringLiteral("Production"));
    QVERIFY(!connection.settingsChanged());
    // Unlike the user name, a new server name is held back until applySettings().
    QCOMPARE(info.serverName(), QString());
    info.applySettings();
    QCOMPARE(info.serverName(), QStringLiteral("Production"));
}

void tst_ConnectionInfo::handleOfARemovedConnectionReadsNothing()
{
    auto connection = std::make_unique<ServerConnection>(
        QStringLiteral("user"), QStringLiteral("pass"), QStringLiteral("host"), 51088, false, true);
    ConnectionInfo info(connection.get());
    const ulong id = connection->id();
    // Closing alone already makes the handle invalid, before the object is destroyed.
    connection->setClosing(true);
    QVERIFY(!info.isValid());
    connection.reset();
    QVERIFY(!info.isValid());
    QCOMPARE(info.id(), id);
    QCOMPARE(info.userName(), QString());
    QCOMPARE(info.port(), 0);
    QVERIFY(!info.isConnected());
    QCOMPARE(info.endpointUrl(), QByteArray());
    // Setters on a dead handle must do nothing rather than reach the freed object.
    info.setHost(QStringLiteral("ignored"));
    info.applySettings();
    // A handle made from an id that is no longer known gets id 0, while the older handle above
    // keeps the number it was made with.
    QCOMPARE(ConnectionInfo(id).id(), 0ul);
}

QTEST_GUILESS_MAIN(tst_ConnectionInfo)
#include "tst_ConnectionInfo.moc"
