// The processing dialog as X draws it under the client's style sheet, for a job with check point
// metadata and for one without, and with Process off and the note saying why, for people to look
// at; the job card shows its texts whole.
#include "ProcessingTestSupport.h"

#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "Client/Processing/ProcessingDialog.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using GuiTest::ModalDialogDriver;
using ProcessingTest::alertJob;
using ProcessingTest::part;

class tst_ProcessingScreenshots : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProcessingTest::ConnectedServer> m_server;

    void shoot(const QString& prefix, const QString& name, bool chooseRoute = true)
    {
        Client09::ProcessingDialog dialog;
        ModalDialogDriver driver;
        driver.onNextModal([&](QWidget*) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            if (auto* list = part<QListWidget>(&dialog, "RouteList"); chooseRoute && list && list->count() > 0)
                list->item(0)->setCheckState(Qt::Checked);
            GUITEST_SCREENSHOT(&dialog, name);
            // The card asks for the width of its server name, dates and file name.
            QWidget* card = part<QWidget>(&dialog, "JobCard");
            GuiTest::TextPaintRecorder recorder(card->size());
            card->render(&recorder);
            for (const GuiTest::PaintedText& text : recorder.texts())
                QVERIFY2(!text.text.contains(QChar(0x2026)), qPrintable(text.text));
            part<QPushButton>(&dialog, "CancelButton")->click();
        });
        dialog.executeDialog({m_server->job(prefix)});
        GUITEST_VERIFY_DRIVER(driver);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GuiTest::useFixedFont();
        GuiLib::loadApplicationStyleSheet(qApp);
        useFastTimings();
        TorvexTestServer::JobFixture withMetadata = alertJob(QStringLiteral("J0001"),
            {QStringLiteral("Approved"), QStringLiteral("Rejected"), QStringLiteral("Needs review")}, true,
            TorvexTestServer::metadataFieldSetXml({{QStringLiteral("Customer"), QStringLiteral("Customer"),
                                                    QStringLiteral("ACME Print"), true},
                                                   {QStringLiteral("Order"), QStringLiteral("Order number"),
                                                    QStringLiteral("4711"), false}}));
        withMetadata.name = QStringLiteral("brochure-spring-2026.pdf");
        withMetadata.pages = 12;
        withMetadata.dimensionHor = 595;
        withMetadata.dimensionVer = 842;
        withMetadata.initiated = QDateTime(QDate(2026, 3, 4), QTime(5, 16, 20));
        withMetadata.inStateSince = withMetadata.initiated;
        TorvexTestServer::JobFixture withoutMetadata =
            alertJob(QStringLiteral("J0002"), {QStringLiteral("Approved"), QStringLiteral("Rejected")}, false);
        withoutMetadata.name = QStringLiteral("flyer.pdf");
        m_server = std::make_unique<ProcessingTest::ConnectedServer>(
            QStringLiteral("Torvex Demo Server"), QList<TorvexTestServer::JobFixture> {withMetadata, withoutMetadata});
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
    }
    void cleanupTestCase()
    {
        m_server.reset();
        ClientLib09::ServerProxy::destroyInstance();
    }

    void withMetadata() { shoot(QStringLiteral("J0001"), QStringLiteral("with-metadata")); }
    void withoutMetadata() { shoot(QStringLiteral("J0002"), QStringLiteral("without-metadata")); }
    void processOff() { shoot(QStringLiteral("J0001"), QStringLiteral("process-off"), false); }
};

QTEST_MAIN(tst_ProcessingScreenshots)
#include "tst_ProcessingScreenshots.moc"
