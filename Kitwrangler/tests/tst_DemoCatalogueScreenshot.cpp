// The main window's Web source against the demo catalogue that scripts/run serves: it lists the demo
// packs for TorvexClient 10 with their icons (picture on a virtual X server).
#include "MainWindowTestSupport.h"

#include "Kitwrangler/Sources/KitwranglerMain.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/KitwranglerFixtures/DemoCatalogue.h"

#include <QTest>

class tst_DemoCatalogueScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void webSourceListsTheDemoPacks();

private:
    KitwranglerTests::MainWindowBench m_bench;
};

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
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(m_bench.waitForPackList());
    KitwranglerTests::ShowSource(window, Korvane::KitwranglerMain::WebSource);
    Korvane::PackTree& tree = KitwranglerTests::WindowTree(window);
    for (const QString& name : {QStringLiteral("deDE language"), QStringLiteral("frFR language"), QStringLiteral("Demo sheets")}) {
        QTreeWidgetItem* row = KitwranglerTests::ShownRow(tree, name, 1);
        QVERIFY2(row, qPrintable(name));
        QTRY_VERIFY2(KitwranglerTests::CardShowsIcon(tree, row), qPrintable(name));
    }
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("deDE language v1")}));
    GUITEST_SCREENSHOT(&window, QStringLiteral("web"));
}

QTEST_MAIN(tst_DemoCatalogueScreenshot)
#include "tst_DemoCatalogueScreenshot.moc"
