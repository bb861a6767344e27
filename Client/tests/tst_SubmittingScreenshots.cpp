// The submitting dialog with a submit point's metadata fields (also with OK off and its reason), and
// the submit point chooser in every language of the packs, as X draws them under the client's style
// sheet, for people to look at.
#include "SubmittingTestSupport.h"

#include "Client/Submitting/SelectSubmitPointDialog.h"
#include "Client/Submitting/SelectSubmitPointView.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using GuiTest::ModalDialogDriver;

// Both tests feed fixed submit points into a real dialog, wait until it is exposed and only then
// take the picture. The fake engine is installed once for the whole run, while each test builds
// its own dialog. The modal one is driven from a callback, the chooser is simply shown.
class tst_SubmittingScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here makes QTest skip the test functions, so no pictures come from a platform
        // other than X.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GuiTest::useFixedFont();
        GuiLib::loadApplicationStyleSheet(qApp);
        auto* engine = new ClientLib09::FakeServerProxy;
        ClientLib09::ServerProxy::install(engine);
        engine->addServer(QStringLiteral("Press North"));
        engine->addServer(QStringLiteral("Bindery"));
    }
    void cleanupTestCase() { ClientLib09::ServerProxy::destroyInstance(); }

    void dialogWithMetadata();
    void chooser_data();
    void chooser();
};

void tst_SubmittingScreenshots::dialogWithMetadata()
{
    QTemporaryDir folder;
    QStringList paths;
    // The files stay empty, as only their names and paths are used. Each QFile closes at the end
    // of its round.
    for (const QString& name : {QStringLiteral("brochure-spring-2026.pdf"), QStringLiteral("cover.pdf")}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        paths << file.fileName();
    }
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("Pictures"))));
    paths << folder.filePath(QStringLiteral("Pictures"));

    // A changed copy of the first point; the second one below goes in as it is.
    ClientLib09::SubmitPointRecord point = SubmittingTest::fivePoints().at(0);
    point.metadataXml = TorvexTestServer::metadataFieldSetXml(
        {{QStringLiteral("Customer"), QStringLiteral("Customer"), QStringLiteral("ACME Print"), true},
         {QStringLiteral("Order"), QStringLiteral("Order number"), QString(), false},
         {QStringLiteral("Remarks"), QStringLiteral("Remarks for the press"), QString(), false}});
    Client09::SubmittingDialog dialog;
    // The submit points reach the dialog as an event. sendEvent() delivers it at once, so they are
    // in place before executeDialog().
    ClientLib09::SubmitPointsArrivedEvent arrived(101, {point, SubmittingTest::fivePoints().at(1)});
    QVERIFY(QCoreApplication::sendEvent(&dialog, &arrived));

    ModalDialogDriver driver;
    // Registered before executeDialog(), which returns only when the dialog closes; the Cancel
    // click at the end closes it.
    driver.onNextModal([&](QWidget*) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        GUITEST_SCREENSHOT(&dialog, "dialog");
        // OK off, with the reason beside it.
        dialog.findChild<QLineEdit*>(QStringLiteral("JobNameEdit"))->clear();
        GUITEST_SCREENSHOT(&dialog, "dialog-ok-off");
        dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    dialog.executeDialog(paths);
    GUITEST_VERIFY_DRIVER(driver);
}

void tst_SubmittingScreenshots::chooser_data()
{
    GuiTest::addLanguageRows();
}

// At the size it opens with, its titles share the room without one cut to a stub ("Sy…").
void tst_SubmittingScreenshots::chooser()
{
    QFETCH(QString, language);
    // Held until the function ends, so the language stays in force while the dialog is built and
    // drawn. A null pack is accepted as a language that needs none.
    const auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    // Declared before the dialog, hence destroyed after it: the dialog works on a plain pointer to
    // the model.
    const std::unique_ptr<QStandardItemModel> model(
        Client09::SelectSubmitPointDialog::buildModel(SubmittingTest::fivePoints()));
    Client09::SelectSubmitPointDialog dialog(model.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.view()->selectRow(1);
    // The row's tag in lower case goes into the name, which keeps the languages' pictures apart.
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("chooser-%1").arg(QString::fromLatin1(QTest::currentDataTag()).toLower()));
}

QTEST_MAIN(tst_SubmittingScreenshots)
#include "tst_SubmittingScreenshots.moc"
