// From the server to the server: the alert jobs of the demo fixture (scripts/demo) arrive through
// the real engine as the jobs pane receives them, the processing dialog opens for two of them, and
// Process All routes both, which the test server records. A secret field of an alert job, its
// dialog or chooser opened and left as the user leaves it, reaches the server as the user sees it.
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
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "Mantlelib/Fields/DataSourceFields.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/FixtureJson.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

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
    void aSecretFieldReachesTheServerAsTheUserLeftIt_data();
    void aSecretFieldReachesTheServerAsTheUserLeftIt();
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

void tst_ProcessingEndToEnd::aSecretFieldReachesTheServerAsTheUserLeftIt_data()
{
    QTest::addColumn<QString>("editors"); // the first is the current one
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key");    // the editor chosen from the field's menu
    QTest::addColumn<QString>("user");   // what the user does in the dialog before OK
    QTest::addColumn<QString>("routed"); // what the server receives of the field's value
    QTest::addColumn<QString>("gone");   // what it receives none of
    const QString passwords = TorvexSupportCommon::XMLValueProcessor::valueListToXml(
        QStringLiteral("passwdef"), {QStringLiteral("first-pw-11"), QStringLiteral("second-pw-22")});
    QTest::newRow("text dialog, untouched") << "inline;description;hidden" << "string" << "alertNote99" << "description"
                                            << "" << "alertNote99" << "";
    QTest::newRow("SQL statement, clicks that change nothing")
        << "inline;dbquery;hidden" << "string" << "a-dbquery-88" << "dbquery" << "clicks" << "a-dbquery-88" << "SELECT";
    QTest::newRow("SQL statement, a password with its dialog current")
        << "dbquery;inline" << "password" << "a-dbquery-88" << "dbquery" << "clicks" << "a-dbquery-88" << "SELECT";
    QTest::newRow("folder chooser, Choose untouched")
        << "inline;choosefolder;hidden" << "string" << "/secret-77" << "choosefolder" << "" << "/secret-77" << "";
    QTest::newRow("password list, Remove clicked") << "passwdef" << "string" << passwords << "passwdef"
                                                   << "remove by mouse" << "second-pw-22" << "first-pw-11";
    QTest::newRow("password list, Space on Remove") << "passwdef" << "string" << passwords << "passwdef"
                                                    << "remove by Space" << "second-pw-22" << "first-pw-11";
}

// A secret field of an alert job (masked, a password, or a list of passwords), its dialog or chooser
// chosen from the field and left as the user leaves it, reaches the server as the user sees it: the
// secret whole where nothing in the dialog changed its answer (OK untouched, a click on the data
// source already chosen and in the empty condition area, Choose on the folder the chooser opened
// at), a password removed with the mouse or the keyboard gone. Nothing the chooser showed is kept in
// the settings.
void tst_ProcessingEndToEnd::aSecretFieldReachesTheServerAsTheUserLeftIt()
{
    QFETCH(QString, editors);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, key);
    QFETCH(QString, user);
    QFETCH(QString, routed);
    QFETCH(QString, gone);
    GuiLib::registerPropertyEditorDialogs();
    DataSourceFields sources;
    sources.createDataSourceField(QStringLiteral("Orders"));
    QSettings settings;
    settings.setValue(QStringLiteral("ExternalData/DatabaseConnections"), sources.toXmlString());
    TorvexTestServer::MetadataFieldFixture field{QStringLiteral("SecretField"), QStringLiteral("Secret field"), value};
    field.editors = editors;
    field.type = type;
    ProcessingTest::ConnectedServer server(QStringLiteral("Secrets"),
        {ProcessingTest::alertJob(QStringLiteral("NOTE"), {QStringLiteral("Approved")}, false,
                                  TorvexTestServer::metadataFieldSetXml({field}))});
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    GuiTest::ScriptedFileChooser chooser;
    chooser.chooseWhereOpened();
    const QStringList settingsBefore = settings.allKeys();

    Client09::ProcessingDialog dialog;
    ModalDialogDriver driver(kProcessingWaitMs);
    QStringList shown;
    bool cancelled = false;
    driver.onNextModal([&](QWidget*) {
        auto* metadata = part<TorvexSupportUI::GTSUMetadataExplorer>(&dialog, "JobMetadataView");
        const MetadataFormTesting::FormRow row = MetadataFormTesting::rowOf(metadata, QStringLiteral("Secret field"));
        QVERIFY(row.editor);
        if (key != QLatin1String("choosefolder")) {
            driver.onNextModal([&](QWidget* opened) {
                QVERIFY(QTest::qWaitForWindowExposed(opened));
                for (const QLineEdit* line : opened->findChildren<QLineEdit*>()) {
                    if (line->echoMode() == QLineEdit::Normal)
                        shown << line->text();
                }
                for (const QTextEdit* text : opened->findChildren<QTextEdit*>())
                    shown << text->toPlainText();
                if (user == QLatin1String("clicks")) {
                    auto* sources = opened->findChild<QListWidget*>(QStringLiteral("odbcSourceListWidget"));
                    QVERIFY(sources && sources->currentItem());
                    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {},
                                      sources->visualItemRect(sources->currentItem()).center());
                    auto* conditions = opened->findChild<QWidget*>(QStringLiteral("conditionScrollContents"));
                    QVERIFY(conditions);
                    QTest::mouseClick(conditions, Qt::LeftButton, {}, QPoint(conditions->width() / 2, conditions->height() - 3));
                } else if (user.startsWith(QLatin1String("remove"))) {
                    auto* remove = opened->findChild<QPushButton*>(QStringLiteral("removeButton"));
                    QVERIFY(remove);
                    if (user == QLatin1String("remove by Space")) {
                        remove->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(remove, Qt::Key_Space);
                    } else {
                        QTest::mouseClick(remove, Qt::LeftButton);
                    }
                }
                QPushButton* ok = nullptr;
                for (QPushButton* button : opened->findChildren<QPushButton*>())
                    ok = button->text() == QLatin1String("OK") ? button : ok;
                if (auto* box = opened->findChild<QDialogButtonBox*>(); !ok && box)
                    ok = box->button(QDialogButtonBox::Ok);
                QVERIFY(ok);
                // The client lists no tables: the SQL statement dialog has no statement, and its OK
                // is off with the reason; the user cancels.
                if (!ok->isEnabled()) {
                    QVERIFY(opened->findChild<QLabel*>(QStringLiteral("okReason"))->isVisible());
                    cancelled = true;
                    QTest::mouseClick(opened->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                                      Qt::LeftButton);
                    return;
                }
                QTest::mouseClick(ok, Qt::LeftButton);
            });
        }
        QVERIFY(MetadataFormTesting::openEditor(row.editor, key));
        QCOMPARE(row.editor->currentEditor(), cancelled ? editors.section(QLatin1Char(';'), 0, 0) : key);
        part<QPushButton>(&dialog, "ProcessButton")->click();
    });
    QCOMPARE(dialog.executeDialog({server.job(QStringLiteral("NOTE"))}), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(!shown.join(QLatin1Char('\n')).contains(value), qPrintable(shown.join(QLatin1Char('|'))));

    QTRY_COMPARE_WITH_TIMEOUT(server.server().journal().pushes().size(), 1, kProcessingWaitMs);
    const QString sent = server.server().journal().pushes().first().metadataXml;
    QVERIFY2(sent.contains(routed), qPrintable(sent));
    if (!gone.isEmpty())
        QVERIFY2(!sent.contains(gone), qPrintable(sent));
    settings.sync();
    for (const QString& setting : settings.allKeys())
        QVERIFY2(settingsBefore.contains(setting) || !setting.endsWith(QLatin1String("_LastPath")), qPrintable(setting));
}

QTEST_MAIN(tst_ProcessingEndToEnd)
#include "tst_ProcessingEndToEnd.moc"
