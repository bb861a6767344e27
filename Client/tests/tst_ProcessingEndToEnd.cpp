// From the server to the server: the alert jobs of the demo fixture (scripts/demo) arrive through
// the real engine as the jobs pane receives them, the processing dialog opens for two of them, and
// Process All routes both, which the test server records. A secret field of an alert job, its
// dialog opened and left untouched, reaches the server whole.
#include "ProcessingTestSupport.h"

#include "BasicQtGui/Cards/TextColumn.h"
#include "Client/Shell/AppProxy.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "Client/Processing/JobCardLabel.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Processing/ProcessingJobCard.h"
#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/FixtureJson.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using ClientLib09::ServerProxy;
using GuiTest::ModalDialogDriver;
using ProcessingTest::part;

namespace {

constexpr int kProcessingWaitMs = 60000;

// What the jobs pane does with the engine's results here: it asks for the user jobs of the
// announced prefixes and keeps the jobs, marking those of the alert list as alerts.
class JobsPaneStandIn : public QObject
{
public:
    bool event(QEvent* event) override
    {
        using namespace ClientLib09;
        if (int(event->type()) == AvailablePrefixListArrivedEventType) {
            const auto* prefixes = static_cast<AvailablePrefixListArrivedEvent*>(event);
            alertPrefixes = prefixes->alertPrefixes();
            ServerProxy::instance()->requestUserJobs(
                prefixes->serverId(), prefixes->availablePrefixes(), prefixes->alertPrefixes());
            return true;
        }
        if (int(event->type()) == UserJobsArrivedEventType) {
            for (JobInfo09 job : static_cast<UserJobsArrivedEvent*>(event)->jobs()) {
                if (alertPrefixes.contains(job.prefix)) {
                    job.status = JobStatusAlert;
                    alerts.insert(job.prefix, job);
                }
            }
            return true;
        }
        return QObject::event(event);
    }

    QStringList alertPrefixes;
    QMap<QString, JobInfo09> alerts;
};

} // namespace

class tst_ProcessingEndToEnd : public QObject
{
    Q_OBJECT

private:
    ClientLib09::ResultEventRecorder m_receiver;
    JobsPaneStandIn m_pane;

private slots:
    void initTestCase()
    {
        GuiTest::useFixedFont();
        useFastTimings();
        m_receiver.setTarget(&m_pane);
        // The client's editor manager: a field's dialogs go through the editor dispatch.
        new Client09::AppProxy;
    }
    void cleanupTestCase() { ServerProxy::destroyInstance(); }

    void twoAlertJobsAreRoutedTogether();
    void anUntouchedDialogKeepsASecretForTheServer();
};

void tst_ProcessingEndToEnd::twoAlertJobsAreRoutedTogether()
{
    TorvexTestServer::ServerSetup setup;
    QString error;
    QVERIFY2(TorvexTestServer::readServerSetupFile(QStringLiteral(DEMO_FIXTURE), &setup, &error), qPrintable(error));
    TorvexTestServer::TestServer server(setup.fixture);
    QVERIFY(server.start());
    // The demo's user, as the demo connects: "Administrator" without a password.
    ServerProxy* engine = ServerProxy::instance();
    const ulong id = engine->addConnection(
        QStringLiteral("Administrator"), QString(), QStringLiteral("127.0.0.1"), server.port(), false, true).id();
    QTRY_VERIFY_WITH_TIMEOUT(m_pane.alerts.size() >= 2, kProcessingWaitMs);
    const QList<JobInfo09> alerts = m_pane.alerts.values().mid(0, 2);
    QCOMPARE(alerts.first().connectionId, uint(id));

    Client09::ProcessingDialog dialog;
    ModalDialogDriver driver(kProcessingWaitMs);
    driver.onNextModal([&](QWidget*) {
        auto* label = part<Client09::JobCardLabel>(&dialog, "JobCard");
        label->grab();
        QCOMPARE(label->job().prefix, QStringLiteral("J0001"));
        const QList<TextColumn::Line> captions = label->card()->labelColumn()->ownLines();
        const QList<TextColumn::Line> values = label->card()->valueColumn()->ownLines();
        int checkpoint = -1;
        for (int line = 0; line < captions.size(); ++line)
            checkpoint = captions.at(line).fullText == QLatin1String("Checkpoint") ? line : checkpoint;
        QVERIFY(checkpoint >= 0);
        QCOMPARE(values.at(checkpoint).fullText, QStringLiteral("Check point 1"));

        auto* metadata = part<TorvexSupportUI::GTSUMetadataExplorer>(&dialog, "JobMetadataView");
        QVERIFY(metadata->isVisibleTo(&dialog));
        QVERIFY(metadata->values().contains(QLatin1String("Customer 0")));

        auto* routes = part<QComboBox>(&dialog, "RouteChoice");
        QCOMPARE(routes->count(), 2);
        QCOMPARE(routes->itemText(0), QStringLiteral("Approved"));
        QCOMPARE(routes->itemText(1), QStringLiteral("Rejected"));
        routes->setCurrentIndex(0);
        part<QPushButton>(&dialog, "ProcessButton")->click();
    });
    driver.onNextModal(ModalDialogDriver::clickButtonText(QStringLiteral("&OK")));
    QCOMPARE(dialog.executeDialog(alerts), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);

    QTRY_COMPARE_WITH_TIMEOUT(server.journal().pushes().size(), 2, kProcessingWaitMs);
    // Each job at its own check point, with the one decision shown.
    QStringList routed;
    for (const TorvexTestServer::PushRecord& push : server.journal().pushes()) {
        routed << push.jobId + QLatin1Char('@') + push.checkPointId + QLatin1Char(':')
                + push.connectionIds.join(QLatin1Char(','));
        QVERIFY(push.metadataXml.contains(QLatin1String("Customer 0")));
    }
    routed.sort();
    QCOMPARE(routed, (QStringList {"J0001@CP1:C1", "J0002@CP2:C1"}));
    QVERIFY(engine->removeConnection(id));
}

// The job's field "Secret note" (masked, also set in a text dialog) holds a secret: its dialog,
// chosen from the field's editor menu, starts empty; OK without typing keeps the secret, which the
// routed job takes to the server.
void tst_ProcessingEndToEnd::anUntouchedDialogKeepsASecretForTheServer()
{
    TorvexTestServer::MetadataFieldFixture note{QStringLiteral("SecretNote"), QStringLiteral("Secret note"),
                                                QStringLiteral("alertNote99")};
    note.editors = QStringLiteral("inline;description;hidden");
    ProcessingTest::ConnectedServer server(QStringLiteral("Secrets"),
        {ProcessingTest::alertJob(QStringLiteral("NOTE"), {QStringLiteral("Approved")}, false,
                                  TorvexTestServer::metadataFieldSetXml({note}))});
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));

    Client09::ProcessingDialog dialog;
    ModalDialogDriver driver(kProcessingWaitMs);
    QString started = QStringLiteral("not shown");
    driver.onNextModal([&](QWidget*) {
        auto* metadata = part<TorvexSupportUI::GTSUMetadataExplorer>(&dialog, "JobMetadataView");
        const MetadataFormTesting::FormRow row = MetadataFormTesting::rowOf(metadata, QStringLiteral("Secret note"));
        QVERIFY(row.editor);
        driver.onNextModal([&](QWidget* shown) {
            auto* text = qobject_cast<GuiLib::ValidatedTextDialog*>(shown);
            QVERIFY2(text, shown->metaObject()->className());
            started = text->findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText();
            for (QPushButton* button : text->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("OK"))
                    button->click();
            }
        });
        row.editor->findChild<QToolButton*>()->click();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "the field's button opened no editor menu");
        const QList<QAction*> entries = menu->actions();
        const auto entry = std::find_if(entries.cbegin(), entries.cend(), [](const QAction* each) {
            return each->data().toString() == QLatin1String("description");
        });
        QVERIFY(entry != entries.cend());
        menu->hide();
        (*entry)->trigger();
        QCOMPARE(row.editor->currentEditor(), QStringLiteral("description"));
        part<QPushButton>(&dialog, "ProcessButton")->click();
    });
    QCOMPARE(dialog.executeDialog({server.job(QStringLiteral("NOTE"))}), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(started, QString());

    QTRY_COMPARE_WITH_TIMEOUT(server.server().journal().pushes().size(), 1, kProcessingWaitMs);
    const QString routed = server.server().journal().pushes().first().metadataXml;
    QVERIFY2(routed.contains(QLatin1String("alertNote99")), qPrintable(routed));
}

QTEST_MAIN(tst_ProcessingEndToEnd)
#include "tst_ProcessingEndToEnd.moc"
