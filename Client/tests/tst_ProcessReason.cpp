// The processing dialog over the fake engine: while Process is off, the note beside it and its tool
// tip say why (a required field, no route chosen, no route at all, a server away, a job in use, a
// lock its server did not tell, a run for viewing), the fields first, then the route, then the
// jobs; once nothing stops it, the note goes. A lock not told is asked again, and never taken as
// free, in the dialog or when a job is routed without it.
#include "ProcessingTestSupport.h"

#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "Client/Processing/ProcessingDialog.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
        m_engine->setJobLockUnanswered(false);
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
    void anUntoldLockIsAskedAgainAndNeverTakenAsFree();
    void aJobRoutedFromOutsideWithAnUntoldLockIsNotRouted();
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
    // The question of who holds the lock fails.
    QTest::addColumn<bool>("lockUntold");
    QTest::addColumn<QString>("expected");

    const QStringList one {QStringLiteral("Approved")};
    const QStringList two {QStringLiteral("Approved"), QStringLiteral("Rejected")};
    const QString filled = customerMetadata(QStringLiteral("ACME"));
    const QString empty = customerMetadata(QString());
    QTest::newRow("nothing stops it") << filled << one << false << true << QString() << false << false << false
                                      << QString();
    QTest::newRow("required field") << empty << one << false << true << QString() << false << false << false
                                    << "Fill in \"Customer\": it is required.";
    QTest::newRow("required field before the route") << empty << two << false << true << QString() << false << false
                                                     << false << "Fill in \"Customer\": it is required.";
    QTest::newRow("no route chosen") << QString() << two << false << true << QString() << false << false << false
                                     << "Choose where to route the job in \"Route to\".";
    QTest::newRow("no route checked") << filled << two << true << true << QString() << false << false << false
                                      << "Choose where to route the job in \"Route to\".";
    QTest::newRow("no route at all") << filled << QStringList() << false << true << QString() << false << false
                                     << false << "\"j1.pdf\" has no outgoing connection to route it to.";
    QTest::newRow("server away") << filled << one << false << false << QString() << false << false << false
                                 << "The server \"First\" of \"j1.pdf\" is not connected.";
    QTest::newRow("lock being checked") << filled << one << false << true << QString() << false << true << false
                                        << "Checking whether \"j1.pdf\" is in use...";
    QTest::newRow("in use") << filled << one << false << true << "<b>mallory</b> (10.0.0.7)" << false << false << false
                            << "\"j1.pdf\" is in use by <b>mallory</b> (10.0.0.7).";
    // The question failed: the lock is unknown, not free.
    QTest::newRow("lock not told") << filled << one << false << true << QString() << false << false << true
                                   << "The server \"First\" did not tell whether \"j1.pdf\" is in use. It is asked "
                                      "again when it is back and at your next step here.";
    QTest::newRow("for viewing") << filled << one << false << true << QString() << true << false << false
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
    QFETCH(bool, lockUntold);
    QFETCH(QString, expected);
    m_engine->connection(m_server)->setConnected(connected);
    m_engine->setJobLockOwner(lockOwner, !lockOwner.isEmpty());
    m_engine->setJobLockUnanswered(lockUntold);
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

// The job's server did not tell who holds its lock (the question failed): Process stays off until
// an answer says that nobody else holds it. The lock is asked again when the server is back, and
// at the user's next step (another route): there the server says another user holds it.
void tst_ProcessReason::anUntoldLockIsAskedAgainAndNeverTakenAsFree()
{
    const QStringList routes {QStringLiteral("Approved"), QStringLiteral("Rejected")};
    const JobInfo09 job = jobRecord(alertJob(QStringLiteral("J1"), routes, false, customerMetadata(QStringLiteral("ACME"))),
        m_server, QStringLiteral("First"));
    const QString untold = QStringLiteral("The server \"First\" did not tell whether \"j1.pdf\" is in use. It is asked "
                                          "again when it is back and at your next step here.");
    const auto asked = [this] { return m_engine->calls().filter(QStringLiteral("queryJobLock")).size(); };
    m_engine->setJobLockUnanswered(true);
    m_engine->clearCalls();
    QStringList seen;
    bool everOn = false;
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        // Process is watched at every turn of the event loop from now on.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] { everOn = everOn || process()->isEnabled(); });
        watch.start(0);
        auto* route = part<QComboBox>(m_dialog.get(), "RouteChoice");
        route->setCurrentIndex(0);
        QTRY_COMPARE(reason(), untold);
        seen << reason();

        // The server goes and comes back, and now tells that the job is free.
        m_engine->setConnected(m_server, false);
        QTRY_COMPARE(reason(), QStringLiteral("The server \"First\" of \"j1.pdf\" is not connected."));
        QCOMPARE(everOn, false);
        m_engine->setJobLockUnanswered(false);
        const int before = asked();
        m_engine->setConnected(m_server, true);
        QTRY_VERIFY(process()->isEnabled());
        QCOMPARE(asked(), before + 1);
        seen << reason();

        // Showing the job again asks again (its route to be chosen again); that question fails,
        // and the next route the user picks has the server asked again: another user holds the
        // job now.
        m_engine->setJobLockUnanswered(true);
        m_dialog->navigateButtonClicked();
        route->setCurrentIndex(0);
        QTRY_COMPARE(reason(), untold);
        everOn = false;
        m_engine->setJobLockUnanswered(false);
        m_engine->setJobLockOwner(QStringLiteral("mallory (10.0.0.7)"), true);
        route->setCurrentIndex(1);
        QTRY_COMPARE(reason(), QStringLiteral("\"j1.pdf\" is in use by mallory (10.0.0.7)."));
        seen << reason();
        part<QPushButton>(m_dialog.get(), "CancelButton")->click();
    });
    m_dialog->executeDialog({job});
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.at(1), QString());
    QVERIFY2(!everOn, "Process was on while the lock was not told");
}

// A card's route button or the tray routes a job without the dialog: when its server does not tell
// who holds the lock, the job is not routed and the user is told.
void tst_ProcessReason::aJobRoutedFromOutsideWithAnUntoldLockIsNotRouted()
{
    const JobInfo09 job = jobRecord(alertJob(QStringLiteral("J1"), {QStringLiteral("Approved")}, false), m_server,
        QStringLiteral("First"));
    m_engine->setJobLockUnanswered(true);
    m_engine->clearCalls();
    QString told;
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        told = box->text();
        box->accept();
    });
    m_dialog->pushJobHandler(job, {QStringLiteral("J1-1")});
    QTRY_COMPARE(driver.actedCount(), 1);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(told, QStringLiteral("\"j1.pdf\" was not routed: its server did not tell whether it is in use. Try later."));
    QCOMPARE(m_engine->calls(), QStringList {QStringLiteral("queryJobLock(101_J1)")});
}

QTEST_MAIN(tst_ProcessReason)
#include "tst_ProcessReason.moc"
