// The processing dialog over the fake engine: while Process is off, the note beside it and its tool
// tip say why (a required field, no route chosen, no route at all, a server away, a job in use, a
// run for viewing), the fields first, then the route, then the jobs; once nothing stops it, the
// note goes.
#include "ProcessingTestSupport.h"

#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "Client/Processing/ProcessingDialog.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using Client09::ProcessingDialog;
using GuiTest::ModalDialogDriver;
using ProcessingTest::alertJob;
using ProcessingTest::customerMetadata;
using ProcessingTest::jobRecord;
using ProcessingTest::part;

class tst_ProcessReason : public QObject
{
    Q_OBJECT

private:
    ClientLib09::FakeServerProxy* m_engine = nullptr;
    ulong m_server = 0;
    std::unique_ptr<ProcessingDialog> m_dialog;

    QPushButton* process() const { return part<QPushButton>(m_dialog.get(), "ProcessButton"); }
    // What the dialog says beside Process, when its tool tip says the same; empty while none shows.
    QString reason() const
    {
        const auto* note = part<QLabel>(m_dialog.get(), "ProcessReason");
        const QString shown = note && note->isVisible() ? note->text() : QString();
        return process()->toolTip() == shown ? shown : QStringLiteral("tool tip \"%1\"").arg(process()->toolTip());
    }

private slots:
    void initTestCase()
    {
        m_engine = new ClientLib09::FakeServerProxy;
        ClientLib09::ServerProxy::install(m_engine);
        m_server = m_engine->addServer(QStringLiteral("First")).id();
        m_dialog = std::make_unique<ProcessingDialog>();
    }
    void init()
    {
        m_engine->connection(m_server)->setConnected(true);
        m_engine->setJobLockOwner(QString(), false);
        m_engine->setAnswerDelay(QStringLiteral("queryJobLock"), 0);
    }
    void cleanupTestCase()
    {
        m_dialog.reset();
        ClientLib09::ServerProxy::destroyInstance();
    }

    void offProcessSaysWhy_data();
    void offProcessSaysWhy();
    void noteFollowsTheUsersSteps();
    void aServerConnectedDuringTheRunIsAsked();
};

void tst_ProcessReason::offProcessSaysWhy_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<bool>("multipleOutputs");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("lockOwner");
    QTest::addColumn<bool>("viewOnly");
    // The server keeps its answer to who holds the job's lock.
    QTest::addColumn<bool>("lockAnswerHeld");
    QTest::addColumn<QString>("expected");

    const QStringList one {QStringLiteral("Approved")};
    const QStringList two {QStringLiteral("Approved"), QStringLiteral("Rejected")};
    const QString filled = customerMetadata(QStringLiteral("ACME"));
    const QString empty = customerMetadata(QString());
    QTest::newRow("nothing stops it") << filled << one << false << true << QString() << false << false << QString();
    QTest::newRow("required field") << empty << one << false << true << QString() << false << false
                                    << "Fill in \"Customer\": it is required.";
    QTest::newRow("required field before the route") << empty << two << false << true << QString() << false << false
                                                     << "Fill in \"Customer\": it is required.";
    QTest::newRow("no route chosen") << QString() << two << false << true << QString() << false << false
                                     << "Choose where to route the job in \"Route to\".";
    QTest::newRow("no route checked") << filled << two << true << true << QString() << false << false
                                      << "Choose where to route the job in \"Route to\".";
    QTest::newRow("no route at all") << filled << QStringList() << false << true << QString() << false << false
                                     << "\"j1.pdf\" has no outgoing connection to route it to.";
    QTest::newRow("server away") << filled << one << false << false << QString() << false << false
                                 << "The server \"First\" of \"j1.pdf\" is not connected.";
    QTest::newRow("lock being checked") << filled << one << false << true << QString() << false << true
                                        << "Checking whether \"j1.pdf\" is in use...";
    QTest::newRow("in use") << filled << one << false << true << "<b>mallory</b> (10.0.0.7)" << false << false
                            << "\"j1.pdf\" is in use by <b>mallory</b> (10.0.0.7).";
    QTest::newRow("for viewing") << filled << one << false << true << QString() << true << false
                                 << "These jobs are shown for viewing: only alert jobs with the same routing and "
                                    "metadata are processed together.";
}

void tst_ProcessReason::offProcessSaysWhy()
{
    QFETCH(QString, metadata);
    QFETCH(QStringList, routes);
    QFETCH(bool, multipleOutputs);
    QFETCH(bool, connected);
    QFETCH(QString, lockOwner);
    QFETCH(bool, viewOnly);
    QFETCH(bool, lockAnswerHeld);
    QFETCH(QString, expected);
    m_engine->connection(m_server)->setConnected(connected);
    m_engine->setJobLockOwner(lockOwner, !lockOwner.isEmpty());
    if (lockAnswerHeld)
        m_engine->setAnswerDelay(QStringLiteral("queryJobLock"), ClientLib09::FakeServerProxy::kHeld);
    const JobInfo09 job =
        jobRecord(alertJob(QStringLiteral("J1"), routes, multipleOutputs, metadata), m_server, QStringLiteral("First"));

    QString seen;
    bool enabled = false;
    bool plainText = false;
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        // Each answer the server gives comes while the dialog shows.
        QTest::qWait(10);
        seen = reason();
        enabled = process()->isEnabled();
        // Names of users and jobs are never read as markup.
        const auto* note = part<QLabel>(m_dialog.get(), "ProcessReason");
        plainText = note && note->textFormat() == Qt::PlainText;
        part<QPushButton>(m_dialog.get(), "CancelButton")->click();
    });
    m_dialog->executeDialog({job}, viewOnly);
    GUITEST_VERIFY_DRIVER(driver);
    // The answer that comes after the run ended changes nothing.
    m_engine->releaseAnswers();
    QCOMPARE(seen, expected);
    QCOMPARE(enabled, expected.isEmpty());
    QVERIFY(plainText);
}

// The user fills in the field, then picks a route: the note names the next step each time, then goes,
// and Process routes the job.
void tst_ProcessReason::noteFollowsTheUsersSteps()
{
    const QStringList routes {QStringLiteral("Approved"), QStringLiteral("Rejected")};
    const JobInfo09 job = jobRecord(alertJob(QStringLiteral("J1"), routes, false, customerMetadata(QString())),
        m_server, QStringLiteral("First"));
    QStringList seen;
    m_engine->clearCalls();
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        seen << reason();
        auto* explorer = part<TorvexSupportUI::GTSUMetadataExplorer>(m_dialog.get(), "JobMetadataView");
        QVERIFY(MetadataFormTesting::type(explorer, QStringLiteral("Customer"), QStringLiteral("ACME")));
        seen << reason();
        part<QComboBox>(m_dialog.get(), "RouteChoice")->setCurrentIndex(1);
        QTRY_VERIFY(process()->isEnabled());
        seen << reason();
        process()->click();
    });
    QCOMPARE(m_dialog->executeDialog({job}), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, (QStringList {"Fill in \"Customer\": it is required.",
                                 "Choose where to route the job in \"Route to\".", QString()}));
    QVERIFY(m_engine->calls().contains(QStringLiteral("pushJobs([101/J1])")));
}

// The job's server connects while the run shows it: the next look at Process asks it who holds the
// lock, and Process comes on once it answered.
void tst_ProcessReason::aServerConnectedDuringTheRunIsAsked()
{
    m_engine->connection(m_server)->setConnected(false);
    const JobInfo09 job = jobRecord(alertJob(QStringLiteral("J1"), {QStringLiteral("Approved")}, false,
                                        customerMetadata(QStringLiteral("ACME"))),
        m_server, QStringLiteral("First"));
    QStringList seen;
    m_engine->clearCalls();
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        seen << reason();
        m_engine->connection(m_server)->setConnected(true);
        m_dialog->updateProcessState();
        QTRY_VERIFY(process()->isEnabled());
        seen << reason();
        part<QPushButton>(m_dialog.get(), "CancelButton")->click();
    });
    m_dialog->executeDialog({job});
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, (QStringList {"The server \"First\" of \"j1.pdf\" is not connected.", QString()}));
    QCOMPARE(m_engine->calls().filter(QStringLiteral("queryJobLock")), QStringList {QStringLiteral("queryJobLock(101_J1)")});
}

QTEST_MAIN(tst_ProcessReason)
#include "tst_ProcessReason.moc"
