// The processing dialog against two test servers through the real engine: runs of one and of
// several jobs, Process All with its pushes, local edits that go up as replacements, locks of
// other users, view-only runs, the remembered sizes, Escape, and routing without the dialog.
#include "ProcessingTestSupport.h"

#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/Processing/JobCardLabel.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Processing/ProcessingJobCard.h"
#include "Client/Processing/PushJobWidget.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "GuiLib/Widgets/GeometryHelper.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/WheelScrolling.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Client09::JobCardLabel;
using Client09::ProcessingDialog;
using Client09::PushJobWidget;
using GuiTest::ModalDialogDriver;
using ProcessingTest::ConnectedServer;
using ProcessingTest::alertJob;
using ProcessingTest::customerMetadata;
using ProcessingTest::part;

namespace {

constexpr int kWaitMs = 30000;
const QString kOtherUser = QStringLiteral("<i>mallory</i> (10.0.0.7)");

// A warning box showing exactly this text, as plain text; answered with OK.
ModalDialogDriver::Action expectWarning(const QString& text)
{
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Warning"));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    };
}

void checkRoutes(QWidget* dialog, const QStringList& names)
{
    auto* list = ProcessingTest::part<QListWidget>(dialog, "RouteList");
    for (int row = 0; row < list->count(); ++row) {
        if (names.contains(list->item(row)->text()))
            list->item(row)->setCheckState(Qt::Checked);
    }
}

QStringList pushedJobs(ConnectedServer& server)
{
    QStringList jobs;
    for (const TorvexTestServer::PushRecord& push : server.server().journal().pushes())
        jobs << push.jobId + QLatin1Char(':') + push.connectionIds.join(QLatin1Char(','));
    return jobs;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class tst_ProcessingDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConnectedServer> m_first;
    std::unique_ptr<ConnectedServer> m_second;
    std::unique_ptr<ProcessingDialog> m_dialog;
    std::unique_ptr<ModalDialogDriver> m_driver;
    QTemporaryDir m_folder;

    JobInfo09 job(const QString& prefix) const
    {
        return prefix == QLatin1String("OMEGA") ? m_second->job(prefix) : m_first->job(prefix);
    }
    // Acts inside the next run once the dialog has the servers' answers on whether its jobs are in
    // use: they come after it opens. `act` must end the run.
    void inNextRun(const std::function<void()>& act)
    {
        m_driver->onNextModal([this, act](QWidget*) {
            QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->awaitsLockAnswers(), kWaitMs);
            act();
        });
    }
    // Runs the dialog for the jobs; `inRun` acts inside the run (inNextRun).
    int run(const QList<JobInfo09>& jobs, const std::function<void()>& inRun, bool viewOnly = false)
    {
        inNextRun(inRun);
        return m_dialog->executeDialog(jobs, viewOnly);
    }
    QPushButton* button(const char* name) const { return part<QPushButton>(m_dialog.get(), name); }
    JobCardLabel* card() const { return part<JobCardLabel>(m_dialog.get(), "JobCard"); }
    QString shownJob() const { return card()->job().prefix; }
    // A local copy of the job: a replacement the user chose, or a finished download that may have
    // been modified since it was recorded.
    QString placeLocalCopy(const JobInfo09& job, bool chosenReplacement, qint64 modifiedSecondsLater = 0)
    {
        const QString path = m_folder.filePath(job.name);
        writeFile(path, "edited " + job.name.toUtf8());
        Client09::JobsDownloader* downloader = Client09::JobsDownloader::instance();
        if (chosenReplacement) {
            downloader->setReplacement(job, path);
            return path;
        }
        downloader->downloadFinished(Client09::JobsDownloader::transferName(job.id, false), path);
        if (modifiedSecondsLater != 0) {
            QFile file(path);
            file.open(QIODevice::ReadWrite);
            file.setFileTime(QFileInfo(path).lastModified().addSecs(modifiedSecondsLater), QFileDevice::FileModificationTime);
        }
        return path;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void emptyListReturnsZero();
    void oneJobProcessesWithoutNavigationOrQuestion();
    void threeJobsWrapBothWays();
    void jobWithoutConnectionsCannotBeProcessed();
    void processAllPushesOncePerServerWithTheChosenNames();
    void localCopyDecidesBetweenReplaceAndPush_data();
    void localCopyDecidesBetweenReplaceAndPush();
    void refusedReplaceLockWarnsAndTheOthersGoOn();
    void jobOfAnotherUserIsNotProcessed();
    void viewOnlyRunOffersNothingUntilTheNext();
    void sizesAreRememberedPerKind();
    void aNewRunOpensAtItsFirstFields();
    void endingTheRunReleasesLocalEdits_data();
    void endingTheRunReleasesLocalEdits();
    void routingOutsideARunSendsTheJobsOwnMetadata();
};

void tst_ProcessingDialog::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
    GuiTest::useFixedFont();
    useFastTimings();
    QVERIFY(m_folder.isValid());

    m_first = std::make_unique<ConnectedServer>(QStringLiteral("First"),
        QList<TorvexTestServer::JobFixture> {
            alertJob(QStringLiteral("ALPHA"), {QStringLiteral("A"), QStringLiteral("B")}, true, customerMetadata("ACME")),
            alertJob(QStringLiteral("BETA"), {QStringLiteral("B")}, false),
            alertJob(QStringLiteral("GAMMA"), {}, false),
        });
    m_second = std::make_unique<ConnectedServer>(QStringLiteral("Second"),
        QList<TorvexTestServer::JobFixture> {
            alertJob(QStringLiteral("OMEGA"), {QStringLiteral("A"), QStringLiteral("B")}, true, customerMetadata("Globex")),
        });
    QString error;
    QVERIFY2(m_first->start(&error), qPrintable(error));
    QVERIFY2(m_second->start(&error), qPrintable(error));
    QVERIFY(m_first->connectionId() < m_second->connectionId());
}

void tst_ProcessingDialog::init()
{
    QSettings().clear();
    for (ConnectedServer* server : {m_first.get(), m_second.get()}) {
        server->server().journal().clear();
        server->server().faults().clear();
    }
    for (const char* prefix : {"ALPHA", "BETA", "GAMMA"})
        m_first->setLockOwner(QLatin1String(prefix), QString());
    m_second->setLockOwner(QStringLiteral("OMEGA"), QString());
    m_driver = std::make_unique<ModalDialogDriver>(kWaitMs);
    // As the root object has it.
    m_dialog = std::make_unique<ProcessingDialog>();
    GuiLib::GeometryHelper::install(m_dialog.get(), QStringLiteral("Workspace/ProcessingDialog"));
}

void tst_ProcessingDialog::cleanup()
{
    GUITEST_VERIFY_DRIVER(*m_driver);
    m_dialog.reset();
    m_driver.reset();
    for (const char* prefix : {"ALPHA", "BETA", "GAMMA", "OMEGA"})
        Client09::JobsDownloader::instance()->releaseJob(job(QLatin1String(prefix)).id);
}

void tst_ProcessingDialog::cleanupTestCase()
{
    m_first.reset();
    m_second.reset();
    ClientLib09::ServerProxy::destroyInstance();
}

void tst_ProcessingDialog::emptyListReturnsZero()
{
    QCOMPARE(m_dialog->executeDialog({}), 0);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_first->server().journal().callCount(QStringLiteral("GetJobLockStatus")), 0);
}

void tst_ProcessingDialog::oneJobProcessesWithoutNavigationOrQuestion()
{
    const int result = run({job("BETA")}, [this] {
        QVERIFY(!button("PreviousJobButton")->isVisible());
        QVERIFY(!button("NextJobButton")->isVisible());
        QCOMPARE(button("ProcessButton")->text(), QStringLiteral("Process"));
        QVERIFY(button("ProcessButton")->isEnabled());
        button("ProcessButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QTRY_COMPARE_WITH_TIMEOUT(pushedJobs(*m_first), QStringList {"BETA:BETA-1"}, kWaitMs);
}

void tst_ProcessingDialog::threeJobsWrapBothWays()
{
    QStringList shown;
    const int result = run({job("ALPHA"), job("BETA"), job("GAMMA")}, [&] {
        QVERIFY(button("PreviousJobButton")->isVisible());
        QVERIFY(button("NextJobButton")->isVisible());
        QCOMPARE(button("ProcessButton")->text(), QStringLiteral("Process All"));
        shown << shownJob();
        button("PreviousJobButton")->click();
        shown << shownJob();
        button("NextJobButton")->click();
        shown << shownJob();
        button("NextJobButton")->click();
        shown << shownJob();
        button("CancelButton")->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(shown, (QStringList {"ALPHA", "GAMMA", "ALPHA", "BETA"}));
}

void tst_ProcessingDialog::jobWithoutConnectionsCannotBeProcessed()
{
    run({job("GAMMA")}, [this] {
        QVERIFY(!part<PushJobWidget>(m_dialog.get(), "RouteChooser")->hasSelection());
        QVERIFY(!button("ProcessButton")->isEnabled());
        button("CancelButton")->click();
    });
    QVERIFY(m_first->server().journal().pushes().isEmpty());
}

void tst_ProcessingDialog::processAllPushesOncePerServerWithTheChosenNames()
{
    inNextRun([this] {
        QCOMPARE(shownJob(), QStringLiteral("OMEGA"));
        QVERIFY(!button("ProcessButton")->isEnabled());
        checkRoutes(m_dialog.get(), {QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(button("ProcessButton")->isEnabled());
        button("ProcessButton")->click();
    });
    m_driver->onNextModal(ModalDialogDriver::clickButtonText(QStringLiteral("&OK")));
    const int result = m_dialog->executeDialog({job("OMEGA"), job("ALPHA"), job("BETA")});
    QCOMPARE(result, int(QDialog::Accepted));

    // The second job lacks a connection named A: it goes to its B alone.
    QTRY_COMPARE_WITH_TIMEOUT(pushedJobs(*m_first).size(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pushedJobs(*m_second), QStringList {"OMEGA:OMEGA-1,OMEGA-2"}, kWaitMs);
    QCOMPARE(pushedJobs(*m_first), (QStringList {"ALPHA:ALPHA-1,ALPHA-2", "BETA:BETA-1"}));
    // One metadata decision for all: the fields shown, those of the first job.
    const auto pushes = m_first->server().journal().pushes() + m_second->server().journal().pushes();
    for (const TorvexTestServer::PushRecord& push : pushes) {
        QVERIFY2(push.metadataXml.contains(QLatin1String("Globex")), qPrintable(push.metadataXml));
        QCOMPARE(push.checkPointId, QStringLiteral("CP1"));
    }
}

void tst_ProcessingDialog::localCopyDecidesBetweenReplaceAndPush_data()
{
    QTest::addColumn<bool>("chosenReplacement");
    QTest::addColumn<int>("modifiedSecondsLater");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("replacement chosen") << true << 0 << true;
    QTest::newRow("download modified since") << false << 60 << true;
    QTest::newRow("download unchanged") << false << 0 << false;
}

void tst_ProcessingDialog::localCopyDecidesBetweenReplaceAndPush()
{
    QFETCH(bool, chosenReplacement);
    QFETCH(int, modifiedSecondsLater);
    QFETCH(bool, replaced);

    const JobInfo09 alpha = job("ALPHA");
    placeLocalCopy(alpha, chosenReplacement, modifiedSecondsLater);
    const int result = run({alpha}, [this, replaced] {
        // The card tells of the waiting replacement before the user routes the job.
        QCOMPARE(card()->isMarkedForReplace(), replaced);
        checkRoutes(m_dialog.get(), {QStringLiteral("B")});
        button("ProcessButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));

    TorvexTestServer::Journal& journal = m_first->server().journal();
    if (!replaced) {
        QTRY_COMPARE_WITH_TIMEOUT(pushedJobs(*m_first), QStringList {"ALPHA:ALPHA-2"}, kWaitMs);
        QVERIFY(journal.lockChanges().isEmpty());
        QVERIFY(journal.uploads().isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(journal.uploads().size(), 1, kWaitMs);
    QCOMPARE(journal.lockChanges(), (QList<QPair<QString, int>> {{QStringLiteral("ALPHA"), 3}}));
    const TorvexTestServer::UploadRecord upload = journal.uploads().first();
    QCOMPARE(upload.operation, QStringLiteral("ReplaceFile08"));
    QVERIFY2(upload.streamComplete, qPrintable(upload.streamError));
    QCOMPARE(upload.fields.value(QStringLiteral("jobId")), QStringLiteral("ALPHA"));
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), alpha.name);
    QCOMPARE(upload.fields.value(QStringLiteral("connectionIds")), QStringLiteral("ALPHA-2"));
    QVERIFY(upload.fields.value(QStringLiteral("metadataXmlStr")).contains(QLatin1String("ACME")));
    QVERIFY(journal.pushes().isEmpty());
}

void tst_ProcessingDialog::refusedReplaceLockWarnsAndTheOthersGoOn()
{
    placeLocalCopy(job("ALPHA"), true);
    m_first->server().faults().failNext(QStringLiteral("SetJobLockStatus"), 1, TorvexTestServer::FaultKind::SoapFault);
    inNextRun([this] {
        checkRoutes(m_dialog.get(), {QStringLiteral("B")});
        button("ProcessButton")->click();
    });
    m_driver->onNextModal(ModalDialogDriver::clickButtonText(QStringLiteral("&OK")));
    m_driver->onNextModalOf("QMessageBox", expectWarning(QStringLiteral("The Job <alpha.pdf> can't be locked")));
    QCOMPARE(m_dialog->executeDialog({job("ALPHA"), job("BETA")}), int(QDialog::Accepted));

    QTRY_COMPARE_WITH_TIMEOUT(pushedJobs(*m_first), QStringList {"BETA:BETA-1"}, kWaitMs);
    // The server refuses the lock after the run ended: the warning comes then.
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->actedCount(), 3, kWaitMs);
    QVERIFY(m_first->server().journal().uploads().isEmpty());
}

void tst_ProcessingDialog::jobOfAnotherUserIsNotProcessed()
{
    m_first->setLockOwner(QStringLiteral("BETA"), kOtherUser);
    JobInfo09 beta = job("BETA");
    QCOMPARE(beta.clientLock, kOtherUser);

    m_driver->onNextModalOf("QMessageBox", expectWarning(QStringLiteral("The job is in use by ") + kOtherUser));
    inNextRun([this] {
        QVERIFY(!button("ProcessButton")->isEnabled());
        QVERIFY(card()->job().isLocked);
        QCOMPARE(card()->job().clientLock, kOtherUser);
        button("CancelButton")->click();
    });
    QCOMPARE(m_dialog->executeDialog({beta}), int(QDialog::Rejected));

    // Several jobs: one message for all.
    m_driver->onNextModalOf("QMessageBox", expectWarning(QStringLiteral("Some of the selected jobs are in use")));
    m_driver->onNextModal([this](QWidget*) { button("CancelButton")->click(); });
    m_dialog->executeDialog({job("ALPHA"), beta});

    m_driver->onNextModalOf("QMessageBox", expectWarning(QStringLiteral("The job is in use by %1. Try later").arg(kOtherUser)));
    m_dialog->pushJobHandler(beta, {QStringLiteral("BETA-1")});
    // Once the lock's answer came (by the query thread) and was told: nothing was sent.
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->ok(), kWaitMs);
    QVERIFY(m_first->server().journal().pushes().isEmpty());
    QVERIFY(m_first->server().journal().lockChanges().isEmpty());
}

void tst_ProcessingDialog::viewOnlyRunOffersNothingUntilTheNext()
{
    m_first->setLockOwner(QStringLiteral("BETA"), kOtherUser);
    const auto partsEnabled = [this] {
        card()->grab();
        return QList<bool> {part<TorvexSupportUI::GTSUMetadataExplorer>(m_dialog.get(), "JobMetadataView")->isEnabled(),
                            part<PushJobWidget>(m_dialog.get(), "RouteChooser")->isEnabled(),
                            card()->card()->viewButton()->isEnabled(), button("ProcessButton")->isEnabled()};
    };
    // No warning either: nothing is offered.
    run({job("BETA")}, [&] {
        QCOMPARE(partsEnabled(), (QList<bool> {false, false, false, false}));
        button("CancelButton")->click();
    }, true);

    m_first->setLockOwner(QStringLiteral("BETA"), QString());
    run({job("BETA")}, [&] {
        QCOMPARE(partsEnabled(), (QList<bool> {true, true, true, true}));
        button("CancelButton")->click();
    });
}

void tst_ProcessingDialog::sizesAreRememberedPerKind()
{
    const auto sizeThenResize = [this](const QSize& resized) {
        const QSize shown = m_dialog->size();
        m_dialog->resize(resized);
        return shown;
    };
    QSize shown;
    const auto cancel = [this] { button("CancelButton")->click(); };
    run({job("ALPHA")}, [&] { shown = sizeThenResize(QSize(650, 700)); cancel(); });
    QCOMPARE(shown, QSize(600, 620));
    run({job("BETA")}, [&] { shown = sizeThenResize(QSize(700, 500)); cancel(); });
    QCOMPARE(shown, QSize(600, 450));
    run({job("ALPHA")}, [&] { shown = m_dialog->size(); cancel(); });
    QCOMPARE(shown, QSize(650, 700));

    QList<QSize> sizes;
    run({job("BETA"), job("ALPHA")}, [&] {
        sizes << m_dialog->size();
        button("NextJobButton")->click();
        sizes << sizeThenResize(QSize(660, 710));
        button("NextJobButton")->click();
        sizes << m_dialog->size();
        button("NextJobButton")->click();
        sizes << m_dialog->size();
        cancel();
    });
    QCOMPARE(sizes, (QList<QSize> {QSize(700, 500), QSize(650, 700), QSize(700, 500), QSize(660, 710)}));
}

// The dialog is kept between runs: a new run's fields start at the top, wherever the user left the
// last one's, with the focus in the first field (a secret's, here: nothing typed at once goes into
// a field out of sight, and nothing of the secret is selected for a key to replace); another job of the run, moved to with "Next", shows its fields from the
// top too, the focus staying on the button.
void tst_ProcessingDialog::aNewRunOpensAtItsFirstFields()
{
    auto* area = part<QScrollArea>(m_dialog.get(), "MetadataScrollArea");
    QVERIFY(area);
    QScrollBar* bar = area->verticalScrollBar();
    auto* explorer = part<TorvexSupportUI::GTSUMetadataExplorer>(m_dialog.get(), "JobMetadataView");
    // The label of the field with the focus (or the focused widget's name), and the scroll position.
    QStringList seen;
    const auto look = [&] {
        QCoreApplication::processEvents();
        QWidget* focus = m_dialog->focusWidget();
        const auto* row = focus ? qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(focus->parentWidget()) : nullptr;
        const QLabel* label = row ? MetadataFormTesting::labelOf(explorer, row) : nullptr;
        const auto* line = qobject_cast<QLineEdit*>(focus);
        seen << QStringLiteral("%1 at %2%3")
                    .arg(label ? label->text() : focus ? focus->objectName() : QStringLiteral("none"))
                    .arg(bar->value())
                    .arg(line && line->hasSelectedText() ? QStringLiteral(", its text selected") : QString());
    };
    const auto readToTheEnd = [&] {
        QTRY_VERIFY(bar->maximum() > 0);
        // Where the wheel takes a user who reads to the last field.
        QVERIFY(GuiTest::wheelToTheEnd(area));
    };
    const auto scrollDownNextAndCancel = [&] {
        look();
        readToTheEnd();
        QTest::mouseClick(button("NextJobButton"), Qt::LeftButton);
        look();
        QTest::mouseClick(button("CancelButton"), Qt::LeftButton);
    };
    QList<TorvexTestServer::MetadataFieldFixture> fields;
    for (int i = 0; i < 40; ++i)
        fields.append({QStringLiteral("Field%1").arg(i), QStringLiteral("Field %1").arg(i), QStringLiteral("v"), false});
    fields.first().type = QStringLiteral("password");
    fields.first().value = QStringLiteral("hunter2");
    JobInfo09 many = job("ALPHA");
    many.metadataXml = TorvexTestServer::metadataFieldSetXml(fields);
    JobInfo09 other = job("BETA");
    other.metadataXml = many.metadataXml;
    run({many, other}, scrollDownNextAndCancel);
    run({many, other}, scrollDownNextAndCancel);
    QCOMPARE(seen, (QStringList {QStringLiteral("Field 0 at 0"), QStringLiteral("NextJobButton at 0"),
                                 QStringLiteral("Field 0 at 0"), QStringLiteral("NextJobButton at 0")}));
}

void tst_ProcessingDialog::endingTheRunReleasesLocalEdits_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("released");
    QTest::newRow("Cancel") << "cancel" << true;
    QTest::newRow("closing the window") << "close" << true;
    QTest::newRow("Escape") << "escape" << false;
}

void tst_ProcessingDialog::endingTheRunReleasesLocalEdits()
{
    QFETCH(QString, ending);
    QFETCH(bool, released);

    const JobInfo09 beta = job("BETA");
    placeLocalCopy(beta, true);
    const int result = run({beta}, [&] {
        // Routed from outside while the run shows it: locked for replacing and uploaded.
        m_dialog->pushJobHandler(beta, {QStringLiteral("BETA-1")});
        QTRY_COMPARE_WITH_TIMEOUT(m_first->server().journal().lockChanges().size(), 1, kWaitMs);
        if (ending == QLatin1String("cancel"))
            button("CancelButton")->click();
        else if (ending == QLatin1String("close"))
            m_dialog->close();
        else
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    });
    QCOMPARE(result, 0);
    QList<QPair<QString, int>> locks {{QStringLiteral("BETA"), 3}};
    if (released)
        locks.append({QStringLiteral("BETA"), 0});
    QTRY_COMPARE_WITH_TIMEOUT(m_first->server().journal().lockChanges(), locks, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_first->server().journal().uploads().size(), 1, kWaitMs);
}

void tst_ProcessingDialog::routingOutsideARunSendsTheJobsOwnMetadata()
{
    // A run leaves the first server's job's fields in the dialog.
    run({job("ALPHA")}, [this] { button("CancelButton")->click(); });

    const JobInfo09 omega = job("OMEGA");
    m_dialog->pushJobHandler(omega, {QStringLiteral("OMEGA-2")});
    QTRY_COMPARE_WITH_TIMEOUT(pushedJobs(*m_second), QStringList {"OMEGA:OMEGA-2"}, kWaitMs);
    const TorvexTestServer::PushRecord push = m_second->server().journal().pushes().first();
    QCOMPARE(push.metadataXml, omega.metadataXml);
    QCOMPARE(push.jobName, omega.name);
    QCOMPARE(push.flowId, omega.flowId);
    QVERIFY(!m_dialog->isVisible());
}

QTEST_MAIN(tst_ProcessingDialog)
#include "tst_ProcessingDialog.moc"
