// The connections' passwords in the system's credential store (a real Secret Service in the test's
// keyring session): they come back in a new process, never reach the settings file, old scrambled
// values move into the store, and entries no connection uses go.
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/CredentialStore.h"
#include "Client/Connections/StoredConnections.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QProcess>
#include <QSettings>
#include <QTest>

using Client09::ConnectionView;
using Client09::CredentialStore;
using ClientLib09::FakeServerProxy;
using ConnectionsTest::Stored;

namespace {

// Outside ASCII, beyond the BMP, and with a word that must not show up anywhere in the settings.
const QString kPassword = QStringLiteral("Geheim-\u00e4\u00df\u00f8-\u65e5\u672c-") + QString::fromUcs4(U"\U0001D11E");

QString keyOf(const QString& user, const QString& host, int port)
{
    return CredentialStore::keyFor(user, host, port);
}

// What the store holds under the key ("" for no entry).
QString storedPassword(const QString& key)
{
    CredentialStore store(CredentialStore::applicationService());
    QString password;
    bool answered = false;
    store.read({key}, [&](const CredentialStore::Passwords& passwords) {
        password = passwords.value(key);
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 10000))
        return QStringLiteral("<the store did not answer>");
    return password;
}

void putInStore(const QString& key, const QString& password)
{
    CredentialStore store(CredentialStore::applicationService());
    store.write({{key, password}});
    store.waitForJobs(10000);
}

// The rows a new process restores, as the probe prints them (the password decoded).
QStringList restoredInNewProcess()
{
    QProcess probe;
    probe.start(QStringLiteral(CONNECTION_RESTORE_PROBE), QStringList());
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return {QStringLiteral("probe failed: ") + QString::fromLocal8Bit(probe.readAllStandardError())};
    QStringList rows;
    const QList<QByteArray> lines = probe.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 4)
            continue;
        fields[3] = QByteArray::fromHex(fields[3]);
        rows << QString::fromUtf8(fields.join('\t'));
    }
    return rows;
}

} // namespace

class tst_ConnectionPasswords : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConnectionsTest::Bench> m_bench;
    FakeServerProxy* m_engine = nullptr;

private slots:
    void initTestCase() { m_bench = std::make_unique<ConnectionsTest::Bench>(); }
    void init()
    {
        QSettings().clear();
        m_engine = new FakeServerProxy;
        ClientLib09::ServerProxy::install(m_engine);
    }
    void cleanup() { ClientLib09::ServerProxy::destroyInstance(); }
    void cleanupTestCase() { m_bench.reset(); }

    void passwordSurvivesASaveAndANewProcess();
    void oldScrambledPasswordMovesIntoTheStore();
    void entriesNoConnectionUsesAreDeleted();
};

void tst_ConnectionPasswords::passwordSurvivesASaveAndANewProcess()
{
    {
        ConnectionView list;
        QVERIFY(ConnectionsTest::waitForRestore(list));
        list.addBtnClicked();
        ConnectionInfo& info = list.connectionItem(1)->info();
        info.setUserName(QStringLiteral("anna"));
        info.setHost(QStringLiteral("127.0.0.1"));
        info.setPort(51010);
        info.setPassword(kPassword);
        // The end of the list writes the connections and waits for the store.
    }
    const QByteArray settingsFile = ConnectionsTest::settingsFileBytes();
    QVERIFY(settingsFile.contains("anna"));
    QVERIFY2(!settingsFile.contains("Geheim") && !settingsFile.contains("pass"), settingsFile.constData());
    QVERIFY(!settingsFile.contains(Client09::scramblePassword(kPassword.toUtf8()).left(6)));

    QCOMPARE(restoredInNewProcess(),
             (QStringList{QStringLiteral("Administrator\tlocalhost\t51008\t"),
                          QStringLiteral("anna\t127.0.0.1\t51010\t") + kPassword}));
}

void tst_ConnectionPasswords::oldScrambledPasswordMovesIntoTheStore()
{
    const QString oldPassword = QStringLiteral("alt-Passw\u00f6rt");
    {
        QSettings settings;
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("0"), QStringLiteral("North"), QStringLiteral("10.0.0.1"),
                                                      51008, QStringLiteral("bert"), true, false,
                                                      Client09::scramblePassword(oldPassword.toUtf8())});
    }
    ConnectionView list;
    QVERIFY(ConnectionsTest::waitForRestore(list));
    QCOMPARE(m_engine->connection(list.connectionItem(0)->info().id())->editedSettings().password, oldPassword);
    QTRY_COMPARE(storedPassword(keyOf(QStringLiteral("bert"), QStringLiteral("10.0.0.1"), 51008)), oldPassword);
    // Until the next save the old value stays; then it is gone.
    QVERIFY(QSettings().contains(QStringLiteral("Connections/0/pass")));
    list.saveConnectionsLayout();
    QVERIFY(!QSettings().contains(QStringLiteral("Connections/0/pass")));
    QCOMPARE(QSettings().value(QStringLiteral("Connections/0/user")).toString(), QStringLiteral("bert"));
}

void tst_ConnectionPasswords::entriesNoConnectionUsesAreDeleted()
{
    const QString annaKey = keyOf(QStringLiteral("anna"), QStringLiteral("10.0.0.1"), 51008);
    const QString bertKey = keyOf(QStringLiteral("bert"), QStringLiteral("10.0.0.2"), 51008);
    {
        QSettings settings;
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("0"), QString(), QStringLiteral("10.0.0.1"), 51008,
                                                      QStringLiteral("anna"), true, false, {}});
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("1"), QString(), QStringLiteral("10.0.0.2"), 51008,
                                                      QStringLiteral("bert"), true, false, {}});
    }
    putInStore(annaKey, QStringLiteral("anna-secret"));
    putInStore(bertKey, QStringLiteral("bert-secret"));

    ConnectionView list;
    QVERIFY(ConnectionsTest::waitForRestore(list));
    QCOMPARE(list.connectionItem(1)->info().password(), QStringLiteral("bert-secret"));

    // Bert's connection goes, Anna's changes its user: both old entries go, the new one comes.
    list.setCurrentItem(list.topLevelItem(1));
    list.removeBtnClicked();
    list.connectionItem(0)->info().setUserName(QStringLiteral("anne"));
    list.saveConnectionsLayout();
    QTRY_COMPARE(storedPassword(bertKey), QString());
    QCOMPARE(storedPassword(annaKey), QString());
    QCOMPARE(storedPassword(keyOf(QStringLiteral("anne"), QStringLiteral("10.0.0.1"), 51008)), QStringLiteral("anna-secret"));
}

QTEST_MAIN(tst_ConnectionPasswords)
#include "tst_ConnectionPasswords.moc"
