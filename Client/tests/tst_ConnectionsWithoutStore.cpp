// No credential store answers (the test runs without a session bus): the client says so once, and
// the passwords it knows still log in to the project's test server for the rest of the run.
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/StoredConnections.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

using Client09::ConnectionView;
using ConnectionsTest::Stored;

namespace {

const QString kUnstoredPassword = QStringLiteral("s3cret-\u00e9t\u00e9");
constexpr int kConnectWaitMs = 30000;

} // namespace

class tst_ConnectionsWithoutStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConnectionsTest::ServerBench> m_bench;

private slots:
    void initTestCase()
    {
        m_bench = std::make_unique<ConnectionsTest::ServerBench>(QStringLiteral("operator"), kUnstoredPassword);
        QVERIFY2(m_bench->started(), qPrintable(m_bench->error()));
    }
    void cleanupTestCase() { m_bench.reset(); }

    void storeThatDoesNotAnswerIsToldOnceAndPasswordsLastTheRun();
};

void tst_ConnectionsWithoutStore::storeThatDoesNotAnswerIsToldOnceAndPasswordsLastTheRun()
{
    {
        QSettings settings;
        // An old settings file: the password is still there, scrambled.
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("0"), QStringLiteral("Test"), QStringLiteral("127.0.0.1"),
                                                      m_bench->server().port(), QStringLiteral("operator"), true, false,
                                                      Client09::scramblePassword(kUnstoredPassword.toUtf8())});
        // A later one, whose password the store would have to give.
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("1"), QStringLiteral("Other"), QStringLiteral("127.0.0.1"),
                                                      1, QStringLiteral("bert"), false, false, {}});
    }
    GuiTest::ModalDialogDriver driver;
    QString message;
    driver.onNextModal([&message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        message = box ? box->text() : QStringLiteral("not a message box");
        GuiTest::ModalDialogDriver::clickButton(QMessageBox::Ok)(modal);
    });

    for (int start = 0; start < 2; ++start) {
        {
            ConnectionView list;
            QVERIFY(ConnectionsTest::waitForRestore(list));
            QCOMPARE(list.topLevelItemCount(), 2);
            const ConnectionInfo& info = list.connectionItem(0)->info();
            QTRY_VERIFY_WITH_TIMEOUT(info.isConnected(), kConnectWaitMs);
            QCOMPARE(info.statusText(), QStringLiteral("Connected"));
            // The save drops the old value, and the store fails once more without a second message.
            list.saveConnectionsLayout();
            QVERIFY(!QSettings().contains(QStringLiteral("Connections/0/pass")));
            QTest::qWait(300);
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
        }
        // The engine goes with the list, as at the client's end, which removes the connections.
        ClientLib09::ServerProxy::destroyInstance();
    }
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(driver.actedCount(), 1);
    QVERIFY2(message.contains(QStringLiteral("credential store")), qPrintable(message));
    QVERIFY(!ConnectionsTest::settingsFileBytes().contains("s3cret"));
}

QTEST_MAIN(tst_ConnectionsWithoutStore)
#include "tst_ConnectionsWithoutStore.moc"
