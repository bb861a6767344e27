// The dialogs a user opens from the main window on the smallest screen the client is made for, a
// desktop of 1920 x 1080 pixels at QT_SCALE_FACTOR=2 (960 x 540 for windows): each opens with its
// frame, title bar included, on the screen's available area, no larger than it at its smallest, and
// its buttons and fields on the screen; what does not fit scrolls.
#include "ClientCoreFixture.h"
#include "JobsTestSupport.h"
#include "ProcessingTestSupport.h"

#include "BasicQtGui/Widgets/ScrollingContent.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "NetworkViewLayer/Sources/GnvFtpBrowseDlg.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/OffscreenScreen.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using Client09::ClientCore;
using GuiTest::ModalDialogDriver;

namespace {

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The push button of the window that shows this text.
QWidget* button(QWidget* window, const QString& text)
{
    const auto buttons = window->findChildren<QPushButton*>();
    for (QPushButton* each : buttons) {
        if (each->text() == text)
            return each;
    }
    return nullptr;
}

// The window's frame and smallest size lie on the available area of its screen, and each of the
// parts (named by object name, or by the text of a push button) shows wholly on it: inside the
// window, and where it scrolls, in the part in view.
void checkOnTheScreen(QWidget* window, const QStringList& parts)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 960, 540));
    const QRect frame = WindowPlacement::frameOf(window);
    QVERIFY2(available.contains(frame), qPrintable(describe(frame)));
    const QMargins margins = WindowPlacement::frameMarginsOf(window);
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(margins);
    QVERIFY2(least.width() <= available.width() && least.height() <= available.height(),
             qPrintable(QStringLiteral("smallest %1x%2").arg(least.width()).arg(least.height())));
    for (const QString& name : parts) {
        const QWidget* part = window->findChild<QWidget*>(name);
        if (!part)
            part = button(window, name);
        QVERIFY2(part && part->isVisible(), qPrintable(name));
        QRect shown(part->mapTo(window, QPoint()), part->size());
        for (const QWidget* up = part->parentWidget(); up != window; up = up->parentWidget()) {
            if (qobject_cast<const ScrollingContent*>(up))
                shown &= QRect(up->mapTo(window, QPoint()), up->size());
        }
        shown &= window->rect();
        QVERIFY2(shown.size() == part->size(), qPrintable(name + QStringLiteral(" shows ") + describe(shown)));
    }
}

} // namespace

class tst_WindowsOnTheSmallestScreen : public QObject
{
    Q_OBJECT

    ClientCore* core() const { return m_fixture->core(); }

public:
    static void initMain() { GuiTest::useOffscreenScreen(QSize(1920, 1080), 2); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ClientCoreTest::Fixture>();
        // As the client's start-up does.
        NetworkViewLayer::registerEditorDialogs();
    }
    void init()
    {
        ClientCoreTest::clearSettings();
        m_fixture->start();
        core()->window()->show();
    }
    void cleanup() { m_fixture->stop(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void submittingDialog();
    void processingDialog();
    void remoteFolderBrowser();

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
};

// Submit File: the dialog's least size is 630 x 620, taller than the screen; it opens on it with
// the job's name, OK and Cancel.
void tst_WindowsOnTheSmallestScreen::submittingDialog()
{
    GuiTest::ScriptedFileChooser chooser;
    chooser.answer(QStringList {QStringLiteral("/data/one.pdf"), QStringLiteral("/data/two.pdf")});
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* modal) {
        checkOnTheScreen(modal, {QStringLiteral("JobNameEdit"), QStringLiteral("OkButton"),
                                    QStringLiteral("CancelButton"), QStringLiteral("SelectButton")});
        qobject_cast<QDialog*>(modal)->reject();
    });
    core()->actions()->submitFileAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
}

// Process Job on an alert job with check point metadata and three routes: the job's card is taller
// than the screen and scrolls; Process and Cancel stay on it, as they do when it opens again.
void tst_WindowsOnTheSmallestScreen::processingDialog()
{
    JobInfo09 alert = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("A"), JobStatusAlert);
    alert.name = QStringLiteral("brochure-spring-2026.pdf");
    alert.flowId = QStringLiteral("F1");
    alert.pointId = QStringLiteral("P1");
    alert.state = QStringLiteral("Waiting");
    alert.metadataXml = ProcessingTest::customerMetadata(QStringLiteral("ACME Print"));
    alert.pushConnections = {{QStringLiteral("A-1"), QStringLiteral("Approved")},
        {QStringLiteral("A-2"), QStringLiteral("Rejected")}, {QStringLiteral("A-3"), QStringLiteral("Needs review")}};
    m_fixture->engine()->addServer(QStringLiteral("First"));
    ClientLib09::UserJobsArrivedEvent arrived(JobsTest::kFirst, QStringLiteral("operator"), {}, {}, {}, {alert});
    QCoreApplication::sendEvent(ClientCore::jobsPane(), &arrived);
    auto* view = qobject_cast<QAbstractItemView*>(ClientCore::jobsPane()->currentWidget());
    QVERIFY(view);
    view->selectAll();

    ModalDialogDriver driver;
    for (int run = 0; run < 2; ++run) {
        driver.onNextModal([](QWidget* modal) {
            checkOnTheScreen(modal, {QStringLiteral("ProcessButton"), QStringLiteral("CancelButton")});
            modal->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        core()->actions()->processJobAction()->trigger();
    }
    GUITEST_VERIFY_DRIVER(driver);
}

// A remote-folder property's browser, as the dispatch opens it for the property's "..." button: its
// size asks for more than the screen's height; it opens on the screen with OK and Cancel.
void tst_WindowsOnTheSmallestScreen::remoteFolderBrowser()
{
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* modal) {
        checkOnTheScreen(modal, {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Connect")});
        qobject_cast<QDialog*>(modal)->reject();
    });
    FtpSettingsMap dataMap;
    bool cancelled = false;
    GuiLib::TorvexEditorManager::editProperty({QStringLiteral("choosedir"), QString(), QStringLiteral("Title"),
        QStringLiteral("Description"), &dataMap, QStringLiteral("string"), QStringLiteral("choosedir"),
        QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(), QStringLiteral("Prop"), nullptr, nullptr},
        &cancelled);
    QVERIFY(cancelled);
    GUITEST_VERIFY_DRIVER(driver);
}

QTEST_MAIN(tst_WindowsOnTheSmallestScreen)
#include "tst_WindowsOnTheSmallestScreen.moc"
