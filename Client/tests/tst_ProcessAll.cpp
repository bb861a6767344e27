// Process All over the fake engine, whose calls show their order: one push per server in
// ascending connection id, and the question before routing several jobs, whose "Don't ask me
// again" holds for the rest of the process (so the question's test runs last).
#include "ProcessingTestSupport.h"

#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "Client/Processing/ProcessingDialog.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using Client09::ProcessingDialog;
using GuiTest::ModalDialogDriver;
using ProcessingTest::alertJob;
using ProcessingTest::jobRecord;
using ProcessingTest::part;

namespace {

QStringList pushCalls(const ClientLib09::FakeServerProxy& engine)
{
    QStringList pushes;
    for (const QString& call : engine.calls()) {
        if (call.startsWith(QLatin1String("pushJobs(")))
            pushes << call;
    }
    return pushes;
}

// Ticks "Don't ask me again" (or not), then presses the button with the text.
ModalDialogDriver::Action answerQuestion(bool dontAskAgain, const QString& buttonText)
{
    return [dontAskAgain, buttonText](QWidget* modal) {
        modal->findChild<QCheckBox*>()->setChecked(dontAskAgain);
        ModalDialogDriver::clickButtonText(buttonText)(modal);
    };
}

} // namespace

class tst_ProcessAll : public QObject
{
    Q_OBJECT

private:
    ClientLib09::FakeServerProxy* m_engine = nullptr;
    QList<JobInfo09> m_jobs;
    std::unique_ptr<ProcessingDialog> m_dialog;

    void clickProcess() { part<QPushButton>(m_dialog.get(), "ProcessButton")->click(); }

private slots:
    void initTestCase()
    {
        m_engine = new ClientLib09::FakeServerProxy;
        ClientLib09::ServerProxy::install(m_engine);
        const ulong first = m_engine->addServer(QStringLiteral("First")).id();
        const ulong second = m_engine->addServer(QStringLiteral("Second")).id();
        const QStringList routes {QStringLiteral("B")};
        m_jobs = {jobRecord(alertJob(QStringLiteral("J2"), routes, false), second),
                  jobRecord(alertJob(QStringLiteral("J1"), routes, false), first),
                  jobRecord(alertJob(QStringLiteral("J3"), routes, false), second)};
        m_dialog = std::make_unique<ProcessingDialog>();
    }
    void init() { m_engine->clearCalls(); }
    void cleanupTestCase()
    {
        m_dialog.reset();
        ClientLib09::ServerProxy::destroyInstance();
    }

    void onePushPerServerInAscendingConnectionId();
    void dontAskAgainHoldsOnlyWithOk();
};

void tst_ProcessAll::onePushPerServerInAscendingConnectionId()
{
    ModalDialogDriver driver;
    driver.onNextModal([this](QWidget*) { clickProcess(); });
    driver.onNextModal(answerQuestion(false, QStringLiteral("&OK")));
    QCOMPARE(m_dialog->executeDialog(m_jobs), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(pushCalls(*m_engine), (QStringList {"pushJobs([101/J1])", "pushJobs([102/J2, 102/J3])"}));
}

void tst_ProcessAll::dontAskAgainHoldsOnlyWithOk()
{
    ModalDialogDriver driver;
    // Cancel with the box ticked: nothing routed, and the next Process asks again.
    driver.onNextModal([this](QWidget*) { clickProcess(); });
    driver.onNextModal(answerQuestion(true, QStringLiteral("&Cancel")));
    driver.onNextModal([this](QWidget*) {
        QVERIFY(m_dialog->isVisible());
        QVERIFY(pushCalls(*m_engine).isEmpty());
        clickProcess();
    });
    // OK with the box ticked: routed, and never asked again in this process.
    driver.onNextModal(answerQuestion(true, QStringLiteral("&OK")));
    QCOMPARE(m_dialog->executeDialog(m_jobs), int(QDialog::Accepted));
    QCOMPARE(pushCalls(*m_engine).size(), 2);

    m_engine->clearCalls();
    driver.onNextModal([this](QWidget*) { clickProcess(); });
    QCOMPARE(m_dialog->executeDialog(m_jobs), int(QDialog::Accepted));
    QCOMPARE(pushCalls(*m_engine).size(), 2);
    GUITEST_VERIFY_DRIVER(driver);
}

QTEST_MAIN(tst_ProcessAll)
#include "tst_ProcessAll.moc"
