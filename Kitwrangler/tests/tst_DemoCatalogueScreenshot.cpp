// The main window's Web source against the demo catalogue that scripts/run serves: it lists the demo
// packs for TorvexClient 10 with their icons, and the French pack's version 1, which scripts/run
// installs, is updated to the listed version 2, whose dropped page goes; with the French pack
// installed, Kitwrangler started in French ("--lang=frFR", as the French client starts it) paints no
// text of its own that the pack translates in English (pictures on a virtual X server).
#include "BoxAnswers.h"
#include "MainWindowTestSupport.h"

#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/Translations.h"
#include "Kitwrangler/Window/KitwranglerMain.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"
#include "tests/KitwranglerFixtures/DemoCatalogue.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

class tst_DemoCatalogueScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void webSourceListsTheDemoPacks();
    void frenchPackUpdatesAndItsDroppedPageGoes();
    // Last: the translations it installs stay for the life of the process.
    void frenchPackMakesKitwranglerFrench();

private:
    // Shows the window on its Web source once the pack list arrived.
    bool showWebSource(Korvane::KitwranglerMain& window);

    KitwranglerTests::MainWindowBench m_bench;
};

bool tst_DemoCatalogueScreenshot::showWebSource(Korvane::KitwranglerMain& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !m_bench.waitForPackList())
        return false;
    KitwranglerTests::ShowSource(window, Korvane::KitwranglerMain::WebSource);
    return true;
}

void tst_DemoCatalogueScreenshot::initTestCase()
{
    GuiTest::useFixedFont();
    QVERIFY2(m_bench.start(), qPrintable(m_bench.site.errorString()));
    QVERIFY(m_bench.reset());
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerFixtures::DemoClientApplication()));
    QVERIFY(KitwranglerFixtures::WriteDemoCatalogue(m_bench.site.path(QString()), m_bench.site.url(QString())));
}

void tst_DemoCatalogueScreenshot::cleanupTestCase()
{
    m_bench.finish();
}

void tst_DemoCatalogueScreenshot::webSourceListsTheDemoPacks()
{
    Korvane::KitwranglerMain window{QString()};
    QVERIFY(showWebSource(window));
    Korvane::PackTree& tree = KitwranglerTests::WindowTree(window);
    const QList<QPair<QString, int>> packs = {
        {QStringLiteral("deDE language"), 1}, {QStringLiteral("frFR language"), 2}, {QStringLiteral("Demo sheets"), 1}};
    for (const auto& [name, version] : packs) {
        QTreeWidgetItem* row = KitwranglerTests::ShownRow(tree, name, version);
        QVERIFY2(row, qPrintable(name));
        QTRY_VERIFY2(KitwranglerTests::CardShowsIcon(tree, row), qPrintable(name));
    }
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("deDE language v1")}));
    GUITEST_SCREENSHOT(&window, QStringLiteral("web"));
}

void tst_DemoCatalogueScreenshot::frenchPackUpdatesAndItsDroppedPageGoes()
{
    const QString common = m_bench.sandbox->common();
    const QString docs = common + QStringLiteral("/Korvane/TorvexClient/10/frFR/Docs/");
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(
        common, KitwranglerFixtures::DemoPackBeforeUpdate(m_bench.site.url(QString()))));
    QVERIFY(QFile::exists(docs + QStringLiteral("nouveautes.htm")));

    Korvane::KitwranglerMain window{QString()};
    QVERIFY(showWebSource(window));
    Korvane::PackTree& tree = KitwranglerTests::WindowTree(window);
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("frFR language v2")}));
    auto* install = KitwranglerTests::Part<QPushButton>(window, "installButton");
    QCOMPARE(install->text(), QStringLiteral("Update"));
    GUITEST_SCREENSHOT(&window, QStringLiteral("update"));

    GuiTest::ModalDialogDriver driver;
    driver.letRun("Korvane::PackInstallDialog");
    driver.letRun("Korvane::Downloader");
    QList<KitwranglerTests::AskedBox> asked;
    driver.onNextModal(KitwranglerTests::AnswerBox(QMessageBox::Ok, &asked));
    install->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().text.startsWith(QStringLiteral("An older version of Korvane language pack 'frFR language'")),
        qPrintable(asked.first().text));
    QVERIFY(!QFile::exists(docs + QStringLiteral("nouveautes.htm")));
    QVERIFY(QFile::exists(docs + QStringLiteral("demarrage.htm")));
    QCOMPARE(KitwranglerTests::ReadAll(docs + QStringLiteral("home.htm")),
        QByteArray("<html><body><p>Torvex Client : aide (version 2)</p></body></html>"));
}

void tst_DemoCatalogueScreenshot::frenchPackMakesKitwranglerFrench()
{
    // The pack installed (by the test before), and the language as the client's "--lang=frFR" sets it.
    const QString strings = m_bench.sandbox->common() + QStringLiteral("/Korvane/Kitwrangler/i18n/frFR/Strings/");
    QVERIFY(QFile::exists(strings + QStringLiteral("Kitwrangler_frFR.qm")));
    QVERIFY(QFile::exists(strings + QStringLiteral("qt_frFR.qm")));
    Korvane::SetDefaultLanguage(QStringLiteral("frFR"));
    Korvane::InstallTranslations(QStringLiteral("Kitwrangler"), Korvane::DefaultLanguage(),
        {QStringLiteral("Kitwrangler*.qm")}, QString());

    Korvane::KitwranglerMain window{QString()};
    QVERIFY(showWebSource(window));
    Korvane::PackTree& tree = KitwranglerTests::WindowTree(window);
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("deDE language v1")}));
    QCOMPARE(KitwranglerTests::Part<QPushButton>(window, "installButton")->text(), QStringLiteral("Installer"));
    GUITEST_SCREENSHOT(&window, QStringLiteral("french"));
    const GuiTest::TranslatedTexts english(QStringLiteral(TORVEX_TRANSLATION_SOURCES), {"Kitwrangler_frFR.ts"});
    QVERIFY(english.count() > 50);
    const QStringList shown = GuiTest::paintedTexts(&window);
    QVERIFY(shown.contains(QStringLiteral("Sources")));
    QCOMPARE(english.untranslatedAmong(shown), QStringList());
}

QTEST_MAIN(tst_DemoCatalogueScreenshot)
#include "tst_DemoCatalogueScreenshot.moc"
