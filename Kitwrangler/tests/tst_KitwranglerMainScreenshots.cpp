// The main window on a virtual X server, one picture per source: the installed packs with their
// update status, the web site's packs with their icons, and a local folder of packs; and the
// context menu of a web pack; and where the window opens on its screen.
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"
#include "MainWindowTestSupport.h"

#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Window/KitwranglerMain.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

using KitwranglerFixtures::ApplicationBlueprint;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::Configurator;
using Korvane::KitwranglerMain;

namespace {

PackBlueprint language(const QString& code, int version, const QString& description)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_") + code, code, version)
        .withField(QStringLiteral("Description"), description);
}

PackBlueprint tool(const QString& key, const QString& name, int version, const QString& description)
{
    return Configurator(key, name, version)
        .withField(QStringLiteral("Description"), description)
        .withField(QStringLiteral("Compatibility"), QStringLiteral("Torvex Client 09 and later"));
}

} // namespace

class tst_KitwranglerMainScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void installedSource();
    void webSource();
    void localSource();
    void showingOnlyOneType();
    void contextMenu();
    void placeIsWhollyOnTheScreen_data();
    void placeIsWhollyOnTheScreen();
    void opensCentredWhollyOnItsScreen();
    void titlesShowWholeAtTheOpeningSize_data();
    void titlesShowWholeAtTheOpeningSize();

private:
    std::unique_ptr<KitwranglerMain> showWindow(int source, const QString& showOnlyType = QString());

    KitwranglerTests::MainWindowBench m_bench;
    KitwranglerTests::PackWebSite& m_site = m_bench.site;
};

void tst_KitwranglerMainScreenshots::initTestCase()
{
    GuiTest::useFixedFont();
    QVERIFY2(m_bench.start(), qPrintable(m_site.errorString()));
}

void tst_KitwranglerMainScreenshots::init()
{
    QVERIFY(m_bench.reset());
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    const ApplicationBlueprint designer{QStringLiteral("Torvex Designer 3"), QStringLiteral("Designer"),
        QStringLiteral("3"), QStringLiteral("0"), {{QStringLiteral("Designer"), QStringLiteral("3")}}};
    QVERIFY(KitwranglerTests::InstallApplication(designer));
    for (const PackBlueprint& installed :
        {language("deDE", 1, "German texts and help"), tool("layout", "Layout tools", 2, "Sheets and forms")})
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_bench.sandbox->common(), installed));
    const QString germanIcon = m_site.serveIcon("de.png", QColor(0xd0, 0x90, 0x20));
    m_site.publishPacks({language("deDE", 2, "German texts and help").withField(QStringLiteral("IconURI"), germanIcon),
        language("frFR", 1, "French texts and help")
            .withField(QStringLiteral("IconURI"), m_site.serveIcon("fr.png", QColor(0x30, 0x60, 0xc0))),
        tool("layout", "Layout tools", 2, "Sheets and forms")
            .withField(QStringLiteral("IconURI"), m_site.serveIcon("layout.png", QColor(0x40, 0xa0, 0x60))),
        tool("imposer", "Imposition helpers", 1, "Signatures, marks and sheet layouts for the imposition flows")
            .withField(QStringLiteral("Target"), QStringLiteral("Designer"))
            .withField(QStringLiteral("TargetVersion"), QStringLiteral("3"))});
}

void tst_KitwranglerMainScreenshots::cleanup()
{
    m_bench.finish();
}

std::unique_ptr<KitwranglerMain> tst_KitwranglerMainScreenshots::showWindow(int source, const QString& showOnlyType)
{
    auto window = std::make_unique<KitwranglerMain>(showOnlyType);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()) || !m_bench.waitForPackList())
        return nullptr;
    KitwranglerTests::ShowSource(*window, source);
    return window;
}

void tst_KitwranglerMainScreenshots::installedSource()
{
    const auto window = showWindow(KitwranglerMain::InstalledSource);
    QVERIFY(window);
    QVERIFY(KitwranglerTests::SelectPacks(KitwranglerTests::WindowTree(*window), {QStringLiteral("deDE language v1")}));
    GUITEST_SCREENSHOT(window.get(), QStringLiteral("installed"));
}

void tst_KitwranglerMainScreenshots::webSource()
{
    const auto window = showWindow(KitwranglerMain::WebSource);
    QVERIFY(window);
    Korvane::PackTree& tree = KitwranglerTests::WindowTree(*window);
    QTRY_VERIFY(
        KitwranglerTests::CardShowsIcon(tree, KitwranglerTests::ShownRow(tree, QStringLiteral("frFR language"), 1)));
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("frFR language v1")}));
    GUITEST_SCREENSHOT(window.get(), QStringLiteral("web"));
}

void tst_KitwranglerMainScreenshots::localSource()
{
    const QString folder = m_bench.sandbox->path(QStringLiteral("Packs from the distribution disc"));
    QVERIFY(QDir().mkpath(folder));
    m_bench.sandbox->pack(QStringLiteral("Packs from the distribution disc/deDE.zelpack"),
        language("deDE", 2, "German texts and help"));
    m_bench.sandbox->pack(QStringLiteral("Packs from the distribution disc/esES.zelpack"),
        language("esES", 1, "Spanish texts and help"));
    Korvane::SetPacksFolder(folder);
    const auto window = showWindow(KitwranglerMain::LocalSource);
    QVERIFY(window);
    GUITEST_SCREENSHOT(window.get(), QStringLiteral("local"));
}

// The search field widens to tell the whole filter.
void tst_KitwranglerMainScreenshots::showingOnlyOneType()
{
    const auto window = showWindow(KitwranglerMain::WebSource, QStringLiteral("Language"));
    QVERIFY(window);
    GUITEST_SCREENSHOT(window.get(), QStringLiteral("showing-only-language-packs"));
}

void tst_KitwranglerMainScreenshots::contextMenu()
{
    const auto window = showWindow(KitwranglerMain::WebSource);
    QVERIFY(window);
    Korvane::PackTree& tree = KitwranglerTests::WindowTree(*window);
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("frFR language v1")}));
    // Taken while the menu is open, then closed as a user would.
    bool shown = false;
    QTimer::singleShot(300, this, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        shown = true;
        GUITEST_SCREENSHOT(window.get(), QStringLiteral("context-menu"));
        menu->close();
    });
    const QTreeWidgetItem* row = KitwranglerTests::ShownRow(tree, QStringLiteral("frFR language"), 1);
    emit tree.TreeWidget()->customContextMenuRequested(tree.TreeWidget()->visualItemRect(row).center());
    QVERIFY(shown);
}

void tst_KitwranglerMainScreenshots::placeIsWhollyOnTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("place");
    QTest::newRow("first start on 1,600 x 1,000") << QSize(600, 380) << QRect(0, 0, 1600, 1000) << QRect(500, 310, 600, 380);
    QTest::newRow("below a top panel") << QSize(600, 380) << QRect(0, 28, 1600, 972) << QRect(500, 324, 600, 380);
    QTest::newRow("second screen, right of the first") << QSize(600, 380) << QRect(1920, 0, 1280, 1024)
                                                      << QRect(2260, 322, 600, 380);
    QTest::newRow("screen left of and above the first") << QSize(600, 380) << QRect(-1280, -200, 1280, 800)
                                                        << QRect(-940, 10, 600, 380);
    QTest::newRow("taller than the screen") << QSize(600, 900) << QRect(0, 0, 1024, 600) << QRect(212, 0, 600, 600);
    QTest::newRow("larger than the screen") << QSize(900, 700) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
}

void tst_KitwranglerMainScreenshots::placeIsWhollyOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    const QRect place = WindowPlacement::centredOnScreen(size, available);
    QTEST(place, "place");
    QVERIFY(available.contains(place));
}

// The program places the window itself, so that no window manager puts part of it off the screen.
void tst_KitwranglerMainScreenshots::opensCentredWhollyOnItsScreen()
{
    KitwranglerMain window{QString()};
    const QRect available = window.screen()->availableGeometry();
    QVERIFY(window.width() >= 600);
    // The frame, title bar included, as the programs count it.
    const QMargins margins = WindowPlacement::frameMarginsOf(&window);
    QCOMPARE(WindowPlacement::frameOf(&window),
        WindowPlacement::centredOnScreen(
            QSize(window.width(), 380).expandedTo(window.minimumSizeHint()).grownBy(margins), available));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect frame = WindowPlacement::frameOf(&window);
    QVERIFY2(available.contains(frame),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    QVERIFY((frame.center() - available.center()).manhattanLength() <= 1);
}

void tst_KitwranglerMainScreenshots::titlesShowWholeAtTheOpeningSize_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("showOnly");
    QTest::newRow("installed") << int(KitwranglerMain::InstalledSource) << QString();
    QTest::newRow("web") << int(KitwranglerMain::WebSource) << QString();
    QTest::newRow("local") << int(KitwranglerMain::LocalSource) << QString();
    QTest::newRow("web, showing language packs only") << int(KitwranglerMain::WebSource) << QStringLiteral("Language");
    QTest::newRow("local, showing language packs only") << int(KitwranglerMain::LocalSource) << QStringLiteral("Language");
}

// The title beside the search field is whole at the size the window opens, whichever source the
// user picks, the search field as wide as its filter makes it; only a window as wide as its screen
// allows cuts it (in its middle, the layout check sees to the rest).
void tst_KitwranglerMainScreenshots::titlesShowWholeAtTheOpeningSize()
{
    QFETCH(int, source);
    QFETCH(QString, showOnly);
    const QString folder = m_bench.sandbox->path(QStringLiteral("Packs from the distribution disc"));
    QVERIFY(QDir().mkpath(folder));
    Korvane::SetPacksFolder(folder);
    const auto window = showWindow(source, showOnly);
    QVERIFY(window);
    auto* title = window->findChild<QLabel*>(QStringLiteral("titleLabel"));
    QVERIFY(title);
    const QMargins frame = WindowPlacement::frameMarginsOf(window.get());
    const int widest = WindowPlacement::availableAreaOf(window.get()).width() - frame.left() - frame.right();
    QVERIFY2(title->contentsRect().width() >= title->fontMetrics().horizontalAdvance(title->text())
                 || window->width() >= widest,
             qPrintable(QStringLiteral("\"%1\" in %2 pixels").arg(title->text()).arg(title->contentsRect().width())));
    const QStringList problems = GuiTest::screenProblems(window.get()) + GuiTest::layoutProblems(window.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(tst_KitwranglerMainScreenshots)
#include "tst_KitwranglerMainScreenshots.moc"
