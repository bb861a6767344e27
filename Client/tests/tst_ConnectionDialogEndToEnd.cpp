// The connections dialog over the real engine against the project's test server on 127.0.0.1: a
// connection typed in shows what the server answers. Runs in a keyring session.
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

using Client09::ConnectionDialog;

namespace {

const QString kDialogPassword = QStringLiteral("P\u00e4sswort-1");
constexpr int kDialogConnectWaitMs = 30000;

// Types the text over the field's text, key by key (QTest::keyClicks knows ASCII only).
void retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

} // namespace

class tst_ConnectionDialogEndToEnd : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConnectionsTest::ServerBench> m_bench;

private slots:
    void initTestCase()
    {
        m_bench = std::make_unique<ConnectionsTest::ServerBench>(QStringLiteral("operator"), kDialogPassword);
        QVERIFY2(m_bench->started(), qPrintable(m_bench->error()));
        QSettings().clear();
    }
    void cleanupTestCase() { m_bench.reset(); }

    void typedConnectionShowsTheServersAnswer();
};

void tst_ConnectionDialogEndToEnd::typedConnectionShowsTheServersAnswer()
{
    ConnectionDialog dialog(nullptr, Client09::DiscoveryEndpoints{1, 0, QHostAddress(QHostAddress::LocalHost)});
    QVERIFY(ConnectionsTest::waitForRestore(*dialog.connectionView()));
    dialog.show();
    dialog.connectionView()->addBtnClicked();
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("statusText"));
    QCOMPARE(status->text(), QStringLiteral("Incomplete information"));

    retype(dialog.findChild<QLineEdit*>(QStringLiteral("addressEdit")), QStringLiteral("127.0.0.1"));
    retype(dialog.findChild<QLineEdit*>(QStringLiteral("portEdit")), QString::number(m_bench->server().port()));
    retype(dialog.findChild<QLineEdit*>(QStringLiteral("userNameEdit")), QStringLiteral("operator"));
    retype(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), QStringLiteral("wrong"));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Incorrect user information"), kDialogConnectWaitMs);

    retype(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), kDialogPassword);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Connected"), kDialogConnectWaitMs);
    const Client09::ConnectionItem& row = *dialog.connectionView()->connectionItem(1);
    QTRY_COMPARE(row.text(0), QStringLiteral("Torvex Test Server"));
    QVERIFY(row.icon(0).pixmap(24).toImage()
            == QIcon(QStringLiteral(":/PxClient/Images/img_ConnectItemOk.png")).pixmap(24).toImage());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("Torvex Test Server"));
}

QTEST_MAIN(tst_ConnectionDialogEndToEnd)
#include "tst_ConnectionDialogEndToEnd.moc"
