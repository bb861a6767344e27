// The jobs pane on its own, with the client's actions handed over as the main window does: no root
// object, main window or tray; the processing dialog, where a test needs it, is handed over as the
// root object does.
#include "JobsPaneTestSupport.h"
#include "JobsTestSupport.h"

#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "Client/Processing/ProcessingJobCard.h"
#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/JobCard.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Processing/JobCardLabel.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include <memory>

using Client09::ClientActions;
using Client09::JobsPane;
using JobsTest::kFirst;

class tst_JobsPaneActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionsFollowTheSelectionWithoutARootObject();
    void processAndCardRoutesGoThroughTheDialogWithoutARootObject();
    void aCardProcessesItsOwnJob();
    void viewReportWithoutAProgramNamesTheReportAndWhy();

private:
    QAbstractItemView* view() const { return qobject_cast<QAbstractItemView*>(m_pane->currentWidget()); }
    QString enabledActions() const;
    // Selects the job's row, alone or beside the rows selected already.
    void select(const QString& id, bool alone = true);
    // An alert job of flow F1 at check point P1 with one route, "Approved".
    static JobInfo09 alertJob(const QString& prefix);
    int status(const QString& id) const { return m_pane->jobModel()->findItem(id)->job().status; }
    // Paints the card view, as a paint pass of the window does; its cards exist afterwards.
    void paintCards() const;
    // The job's card, as last painted.
    static const Client09::JobCard* card(const QString& id);
    // The names of the jobs the processing dialog shows, the first one's card, when the job's card
    // (its button or, with `doubleClick`, the card itself) is pressed; the dialog is then closed.
    // `before` answers a box that comes before the dialog.
    QStringList processFromCard(const QString& id, Qt::KeyboardModifiers modifiers, bool doubleClick = false,
                                const GuiTest::ModalDialogDriver::Action& before = {});

    std::unique_ptr<BrandingTest::ClientIdentity> m_identity;
    ClientLib09::FakeServerProxy* m_engine = nullptr;
    // The menu bar and toolsets of actions in no window.
    std::unique_ptr<QWidget> m_holder;
    std::unique_ptr<ClientActions> m_actions;
    std::unique_ptr<JobsPane> m_pane;
    // Goes before the pane it was handed.
    std::unique_ptr<Client09::ProcessingDialog> m_dialog;
};

void tst_JobsPaneActions::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_JobsPaneActions"));
    m_identity = std::make_unique<BrandingTest::ClientIdentity>();
    QVERIFY(m_identity->started());
}

void tst_JobsPaneActions::init()
{
    QSettings().clear();
    QSettings().setValue(QStringLiteral("Workspace/JobsView/ViewMode"), int(Client09::TableMode));
    m_engine = new ClientLib09::FakeServerProxy;
    ClientLib09::ServerProxy::install(m_engine);
    m_engine->addServer(QStringLiteral("First"));
    m_holder = std::make_unique<QWidget>();
    m_actions = std::make_unique<ClientActions>(nullptr);
    m_actions->menuBar()->setParent(m_holder.get());
    for (int which = ClientActions::ViewToolset; which < ClientActions::ToolsetCount; ++which)
        m_actions->toolset(ClientActions::Toolset(which))->setParent(m_holder.get());
    m_pane = std::make_unique<JobsPane>(nullptr);
    m_pane->setActions(m_actions.get());
}

void tst_JobsPaneActions::cleanup()
{
    m_dialog.reset();
    m_pane.reset();
    m_actions.reset();
    m_holder.reset();
    ClientLib09::ServerProxy::destroyInstance();
    m_engine = nullptr;
}

QString tst_JobsPaneActions::enabledActions() const
{
    QStringList names;
    for (QAction* action : m_actions->jobActions()) {
        if (action->isEnabled())
            names << action->text().remove(QLatin1Char('&'));
    }
    return names.join(QStringLiteral(", "));
}

void tst_JobsPaneActions::select(const QString& id, bool alone)
{
    if (alone)
        view()->clearSelection();
    QAbstractItemModel* model = view()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(Client09::JobIdRole).toString() == id)
            view()->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void tst_JobsPaneActions::actionsFollowTheSelectionWithoutARootObject()
{
    QVERIFY(!Client09::ClientCore::instance());
    QVERIFY(m_actions->tableViewAction()->isChecked());
    QCOMPARE(enabledActions(), QString());
    QCOMPARE(m_pane->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly)->actions().size(), 13);

    JobInfo09 alert = JobsTest::serverJob(kFirst, QStringLiteral("A"), JobStatusAlert);
    alert.flowId = QStringLiteral("F1");
    alert.pointId = QStringLiteral("P1");
    alert.isEnableReportViewing = true;
    alert.reportFileName = QStringLiteral("r.xml");
    alert.isAllowReplacingJob = true;
    const JobInfo09 completed = JobsTest::serverJob(kFirst, QStringLiteral("C"), JobStatusCompleted);
    ClientLib09::UserJobsArrivedEvent arrived(kFirst, QStringLiteral("operator"), {}, {}, {}, {alert, completed});
    QCoreApplication::sendEvent(m_pane.get(), &arrived);
    QCOMPARE(view()->model()->rowCount(), 2);

    select(alert.id);
    QCOMPARE(enabledActions(), QStringLiteral("Process Job, View Job, Edit Job, Save Copy As..., Revert Job, "
                                              "Lock Job, View Report, Save Report..., Replace Job"));
    QVERIFY(m_pane->isProcessEnabled());
    select(completed.id);
    QCOMPARE(enabledActions(), QString());

    m_engine->clearCalls();
    m_actions->refreshAction()->trigger();
    QCOMPARE(m_engine->calls(), QStringList {QStringLiteral("refreshJobs()")});
    // Refresh is the user's ask for a check too: a server that is not connected (one that refused
    // the log-in, which the periodic check leaves alone) is tried again now; a disabled one is not.
    ClientLib09::FakeConnection& refused = m_engine->addServer(QStringLiteral("Refused"));
    refused.setConnected(false);
    refused.setStatusText(QStringLiteral("Incorrect user information"));
    ClientLib09::FakeConnection& disabled = m_engine->addServer(QStringLiteral("Disabled"));
    disabled.setConnected(false);
    disabled.setEnabled(false);
    m_engine->clearCalls();
    m_actions->refreshAction()->trigger();
    QCOMPARE(m_engine->calls(),
        (QStringList {QStringLiteral("checkConnection(%1)").arg(refused.id()), QStringLiteral("refreshJobs()")}));
    m_actions->smallCardAction()->trigger();
    QCOMPARE(QSettings().value(QStringLiteral("Workspace/JobsView/ViewMode")).toInt(), int(Client09::SmallCardsMode));
}

JobInfo09 tst_JobsPaneActions::alertJob(const QString& prefix)
{
    JobInfo09 job = JobsTest::serverJob(kFirst, prefix, JobStatusAlert);
    job.flowId = QStringLiteral("F1");
    job.pointId = QStringLiteral("P1");
    job.pushConnections = {{prefix + QStringLiteral("-1"), QStringLiteral("Approved")}};
    return job;
}

// Process hands the selected job to the dialog the pane was given, whose Process pushes it through
// the engine and has the pane show it as Processing; a card's route button does the same without
// the dialog showing.
void tst_JobsPaneActions::processAndCardRoutesGoThroughTheDialogWithoutARootObject()
{
    QVERIFY(!Client09::ClientCore::instance());
    m_dialog = std::make_unique<Client09::ProcessingDialog>(m_pane.get());
    m_pane->setDialogs(m_dialog.get(), nullptr);
    const JobInfo09 processed = alertJob(QStringLiteral("A"));
    const JobInfo09 routed = alertJob(QStringLiteral("B"));
    ClientLib09::UserJobsArrivedEvent arrived(kFirst, QStringLiteral("operator"), {}, {}, {}, {processed, routed});
    QCoreApplication::sendEvent(m_pane.get(), &arrived);

    select(processed.id);
    m_engine->clearCalls();
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([this](QWidget* modal) {
        QCOMPARE(modal, m_dialog.get());
        auto* process = modal->findChild<QPushButton*>(QStringLiteral("ProcessButton"));
        // On once the server said who holds the job's lock.
        QTRY_VERIFY(process->isEnabled());
        process->click();
    });
    m_actions->processJobAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(m_engine->calls().filter(QStringLiteral("pushJobs(")), QStringList {QStringLiteral("pushJobs([101/A])")});
    QCOMPARE(status(processed.id), int(JobStatusProcessing));

    m_engine->clearCalls();
    emit Client09::Messanger::instance()->clicked(QStringLiteral("Push to:%1:B-1").arg(routed.id));
    // Pushed once the server said nobody else holds its lock.
    QTRY_COMPARE(m_engine->calls().filter(QStringLiteral("pushJobs(")), QStringList {QStringLiteral("pushJobs([101/B])")});
    QCOMPARE(status(routed.id), int(JobStatusProcessing));
    QVERIFY(!m_dialog->isVisible());
}

void tst_JobsPaneActions::paintCards() const
{
    QImage image(view()->size(), QImage::Format_ARGB32);
    view()->render(&image);
}

const Client09::JobCard* tst_JobsPaneActions::card(const QString& id)
{
    return qobject_cast<const Client09::JobCard*>(Client09::CardsManager::instance()->card(id));
}

QStringList tst_JobsPaneActions::processFromCard(const QString& id, Qt::KeyboardModifiers modifiers, bool doubleClick,
                                                 const GuiTest::ModalDialogDriver::Action& before)
{
    paintCards();
    const Client09::JobCard* jobCard = card(id);
    if (!jobCard)
        return {QStringLiteral("no card")};
    QStringList shown;
    GuiTest::ModalDialogDriver driver;
    // A box over the open dialog, once the servers answered.
    if (before)
        driver.onNextModalOf("QMessageBox", before);
    driver.onNextModal([&shown](QWidget* modal) {
        if (!qobject_cast<Client09::ProcessingDialog*>(modal)) {
            shown << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
            return;
        }
        shown << modal->findChild<Client09::JobCardLabel*>()->job().name;
        const QPushButton* process = modal->findChild<QPushButton*>(QStringLiteral("ProcessButton"));
        if (process->text() != QLatin1String("Process"))
            shown << process->text();
        modal->close();
    });
    QWidget* viewport = view()->viewport();
    if (doubleClick) {
        // As the window system sends a double-click: press, release, then the double-click.
        const QPoint point = jobCard->geometry().center();
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, modifiers, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, point);
    } else {
        const QPoint point = jobCard->bottomButton()->rect().center();
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, point);
    }
    if (!driver.ok())
        shown << driver.failureText();
    return shown;
}

// Card view: a card's "Process" and a double-click on a card open processing for that card's job,
// whatever else is selected, also after the warning about a job in use.
void tst_JobsPaneActions::aCardProcessesItsOwnJob()
{
    m_dialog = std::make_unique<Client09::ProcessingDialog>(m_pane.get());
    m_pane->setDialogs(m_dialog.get(), nullptr);
    m_actions->smallCardAction()->trigger();
    m_pane->resize(900, 700);
    // Jobs that may go several ways are routed in the dialog: their cards offer "Process".
    QList<JobInfo09> jobs;
    for (const QString& prefix : {QStringLiteral("job12"), QStringLiteral("job11"), QStringLiteral("job10")}) {
        jobs.append(alertJob(prefix));
        jobs.last().isAllowMultipleOutputs = true;
    }
    JobInfo09& job12 = jobs[0];
    job12.clientLock = QStringLiteral("Operator (192.0.2.7)");
    const JobInfo09 job11 = jobs.at(1);
    const JobInfo09 job10 = jobs.at(2);
    ClientLib09::UserJobsArrivedEvent arrived(kFirst, QStringLiteral("operator"), {}, {}, {}, jobs);
    QCoreApplication::sendEvent(m_pane.get(), &arrived);
    QCOMPARE(view()->model()->rowCount(), 3);

    // The job in use is announced over the dialog once its server told; the dialog shows it all the same.
    m_engine->setJobLockOwner(job12.clientLock, true);
    QCOMPARE(processFromCard(job12.id, Qt::NoModifier, false,
                 JobsPaneTest::expectBox(QStringLiteral("Warning"),
                     QStringLiteral("The job is in use by Operator (192.0.2.7)"), QMessageBox::Ok)),
        QStringList {job12.name});
    m_engine->setJobLockOwner(QString(), false);

    QCOMPARE(processFromCard(job10.id, Qt::NoModifier), QStringList {job10.name});
    // Another card selected, and the card's own selection toggled by Ctrl: still the card's job,
    // alone, and the card is what is selected then.
    select(job12.id);
    QCOMPARE(processFromCard(job11.id, Qt::ControlModifier), QStringList {job11.name});
    QCOMPARE(view()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view()->currentIndex().data(Client09::JobIdRole).toString(), job11.id);
    select(job12.id, false);
    select(job10.id, false);
    QCOMPARE(processFromCard(job10.id, Qt::ControlModifier), QStringList {job10.name});
    select(job12.id);
    QCOMPARE(processFromCard(job10.id, Qt::ControlModifier, true), QStringList {job10.name});

    // The processing dialog's card acts on the job it shows: View on the second job of a run.
    select(job11.id);
    select(job10.id, false);
    m_engine->clearCalls();
    QString first;
    QString second;
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        auto* label = modal->findChild<Client09::JobCardLabel*>();
        first = label->job().id;
        modal->findChild<QPushButton*>(QStringLiteral("NextJobButton"))->click();
        second = label->job().id;
        QImage image(label->size(), QImage::Format_ARGB32);
        label->render(&image);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->card()->viewButton()->rect().center());
        modal->close();
    });
    m_actions->processJobAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(QSet<QString>({first, second}), QSet<QString>({job11.id, job10.id}));
    QCOMPARE(m_engine->calls().filter(QStringLiteral("downloadJob(")),
             QStringList {QStringLiteral("downloadJob(%1, false)").arg(second)});
}

// File -> View Report on an alert job when no program on this computer opens the report: the box
// names the report and the job, says why, and where the copy lies.
void tst_JobsPaneActions::viewReportWithoutAProgramNamesTheReportAndWhy()
{
    JobsPaneTest::RecordingShellOpener opener;
    opener.setOpens(false);
    JobInfo09 alert = JobsTest::serverJob(kFirst, QStringLiteral("R"), JobStatusAlert);
    alert.name = QStringLiteral("brochure.pdf");
    alert.isEnableReportViewing = true;
    alert.reportFileName = QStringLiteral("brochure.pdf.report.pdf");
    ClientLib09::UserJobsArrivedEvent arrived(kFirst, QStringLiteral("operator"), {}, {}, {}, {alert});
    QCoreApplication::sendEvent(m_pane.get(), &arrived);
    select(alert.id);
    QVERIFY(m_actions->viewReportAction()->isEnabled());
    m_actions->viewReportAction()->trigger();

    const QString path = JobsPaneTest::placeDownload(alert.reportFileName, "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal(JobsPaneTest::expectBox(QStringLiteral("Warning"),
        QStringLiteral("The report \"brochure.pdf.report.pdf\" of the job \"brochure.pdf\" could not be opened: no "
                       "program on this computer is set up to open it (PDF document).\nIts copy is here:\n")
            + QDir::toNativeSeparators(path),
        QMessageBox::Ok));
    QCoreApplication::postEvent(Client09::JobsDownloader::instance(),
        new ClientLib09::FinishDownloadJobEvent(Client09::JobsDownloader::transferName(alert.id, true), path));
    QTRY_COMPARE_WITH_TIMEOUT(driver.actedCount(), 1, 10000);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(opener.opened().size(), 1);
}

QTEST_MAIN(tst_JobsPaneActions)
#include "tst_JobsPaneActions.moc"
