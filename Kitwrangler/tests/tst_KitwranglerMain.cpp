// The main window offscreen against the maker's web site on 127.0.0.1: start-up and background
// arrivals, the three sources, which actions apply (read apart in every language of the packs), the
// search field's summaries and filters, and the web pages it opens.
#include "BoxAnswers.h"
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"
#include "MainWindowTestSupport.h"

#include "Kitwrangler/Catalogue/DownloadedFileCache.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/ElidedLabel.h"
#include "Kitwrangler/Window/KitwranglerMain.h"
#include "Kitwrangler/Window/SearchWidgetPack.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include "BasicQtGui/Search/SearchWidgetMenu.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

using GuiTest::ModalDialogDriver;
using KitwranglerFixtures::ApplicationBlueprint;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::Part;
using KitwranglerTests::ShownRow;
using KitwranglerTests::ShownRows;
using KitwranglerTests::WindowTree;
using Korvane::KitwranglerMain;

namespace {

PackBlueprint germanPack(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), version);
}

PackBlueprint french(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_fr"), QStringLiteral("frFR"), version);
}

// Entries of a menu: "-" for a separator, "(x)" for a disabled entry; hidden entries left out.
QStringList entriesOf(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            entries.append(QStringLiteral("-"));
        else if (action->isVisible())
            entries.append(action->isEnabled() ? action->text() : QStringLiteral("(%1)").arg(action->text()));
    }
    return entries;
}

// The entries of the popup menu that `open` shows, read while it is open, then closed.
QStringList entriesOfPopup(const std::function<void()>& open)
{
    QStringList entries;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            entries = entriesOf(*menu);
            menu->close();
        }
    });
    poll.start();
    open();
    return entries;
}

} // namespace

class tst_KitwranglerMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowBuilds();
    void installedViewGetsWebStatusesWhenThePackListArrives();
    void iconsFillInOnTheWebView();
    void failedPackListOffersRetry();
    void cutListsAreToldAndFetchedAgain();
    void reloadAskedDuringAReloadFollowsIt();
    void sourceRoundTripRestoresRows();
    void missingPacksFolder();
    void titleShowsOutsideTextPlainAndShrinks();
    void titleAtItsWidthIsDrawnWhole();
    void updateActions_data();
    void updateActions();
    void contextMenuShowsOnlyWhatApplies();
    void actionsReadApart_data();
    void actionsReadApart();
    void summaries_data();
    void summaries();
    void searchAndFiltersNarrowTheTree();
    void learnMore_data();
    void learnMore();
    void browseAllConfigurators();

private:
    std::unique_ptr<KitwranglerMain> makeWindow(const QString& showOnly = QString());
    // Installed: Torvex Client 09 with German v1, French v1 and the required "Core" v1. Online:
    // German v2, Core v1, "New tool" (with a learn-more page) and a pack for the application
    // "Designer 3", which is listed but not installed.
    void prepareCatalogue();

    KitwranglerTests::MainWindowBench m_bench;
    KitwranglerTests::PackWebSite& m_site = m_bench.site;
};

void tst_KitwranglerMain::initTestCase()
{
    QVERIFY2(m_bench.start(), qPrintable(m_site.errorString()));
}

void tst_KitwranglerMain::init()
{
    QVERIFY(m_bench.reset());
}

void tst_KitwranglerMain::cleanup()
{
    m_bench.finish();
}

std::unique_ptr<KitwranglerMain> tst_KitwranglerMain::makeWindow(const QString& showOnly)
{
    return std::make_unique<KitwranglerMain>(showOnly);
}

void tst_KitwranglerMain::prepareCatalogue()
{
    using KitwranglerTests::Configurator;
    const ApplicationBlueprint designer{QStringLiteral("Designer 3"), QStringLiteral("Designer"), QStringLiteral("3"),
        QStringLiteral("0"), {{QStringLiteral("Designer"), QStringLiteral("3")}}};
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    m_site.listApplications({designer});
    const PackBlueprint core = Configurator(QStringLiteral("core"), QStringLiteral("Core"), 1)
                              .withField(QStringLiteral("Required"), QStringLiteral("true"));
    for (const PackBlueprint& installed : {germanPack(1), french(1), core})
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_bench.sandbox->common(), installed));
    m_site.publishPacks({germanPack(2), core,
        Configurator(QStringLiteral("newtool"), QStringLiteral("New tool"), 1)
            .withField(QStringLiteral("LearnMoreURI"), QStringLiteral("https://learn.example/new-tool")),
        Configurator(QStringLiteral("designer"), QStringLiteral("Designer pack"), 1, QStringLiteral("Designer"),
            QStringLiteral("3"))});
}

void tst_KitwranglerMain::windowBuilds()
{
    const auto window = makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Korvane Kit Wrangler"));
    // 600 x 380, or wider where the search field and the sources' titles need more room, but never
    // wider than the screen (the titles' own test shows them whole).
    const QSize least = QSize(600, 380).expandedTo(window->minimumSizeHint());
    QCOMPARE(window->height(), least.height());
    QVERIFY(window->width() >= qMin(least.width(), window->screen()->availableGeometry().width()));
    QVERIFY(window->width() <= qMax(least.width(), window->screen()->availableGeometry().width()));

    const auto* sources = Part<QListWidget>(*window, "sourcesList");
    QCOMPARE(sources->viewMode(), QListView::IconMode);
    QCOMPARE(sources->movement(), QListView::Static);
    QCOMPARE(sources->gridSize(), QSize(74, 74));
    QCOMPARE(sources->width(), 80);
    QCOMPARE(sources->currentRow(), 0);
    QStringList items;
    for (int row = 0; row < sources->count(); ++row) {
        const QListWidgetItem* item = sources->item(row);
        QVERIFY(!item->icon().isNull());
        items.append(QStringLiteral("%1|%2|%3").arg(item->text(), item->toolTip(),
            item->data(KitwranglerMain::SourceRole).toString()));
    }
    QCOMPARE(items,
        (QStringList{"Installed|Show packs for Korvane applications currently installed on this computer|0",
            "Web|Show packs available for download on the Korvane web site|1",
            "Local|Show Korvane packs residing on hard disk or optical medium|2"}));

    QCOMPARE(Part<QLabel>(*window, "titleLabel")->text(), QStringLiteral("Installed Packs"));
    const auto* field = Part<Korvane::SearchWidgetPack>(*window, "searchField");
    // 180 pixels, or wide enough for the whole filter it tells.
    QVERIFY(field->width() >= 180);
    const QLineEdit* edit = field->lineEdit();
    QVERIFY(field->width() > edit->fontMetrics().horizontalAdvance(edit->placeholderText()));
    const auto* version = Part<QLabel>(*window, "versionLabel");
    QCOMPARE(version->text(), QStringLiteral("Kitwrangler v1.5"));
    QCOMPARE(version->toolTip(), QStringLiteral("Kitwrangler v01, update 5 Final Build 270284"));

    const auto* actions = Part<QPushButton>(*window, "actionsButton");
    QCOMPARE(actions->text(), QStringLiteral("Actions"));
    const int textWidth = actions->fontMetrics().horizontalAdvance(QStringLiteral("Actions"));
    QCOMPARE(actions->width(), qMax(120, int(1.5 * textWidth)));
    QMenu* menu = actions->menu();
    QVERIFY(menu);
    QVERIFY(!menu->parent());
    QCOMPARE(entriesOf(*menu),
        (QStringList{
            "(Install)", "(Download...)", "-", "(Uninstall)", "-", "(Learn More...)", "Refresh", "-", "Show"}));
    QCOMPARE(Part<QAction>(*window, "showAction")->menu(), static_cast<QMenu*>(field->menu()));

    QStringList buttons;
    for (const char* name : {"browseButton", "retryButton", "uninstallButton", "installButton"}) {
        const auto* button = Part<QPushButton>(*window, name);
        buttons.append(QStringLiteral("%1 %2 %3").arg(button->text(),
            button->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
            button->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    }
    QCOMPARE(buttons,
        (QStringList{"Browse for folder hidden enabled", "Retry hidden enabled", "Uninstall shown disabled",
            "Install shown disabled"}));
}

void tst_KitwranglerMain::installedViewGetsWebStatusesWhenThePackListArrives()
{
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_bench.sandbox->common(), germanPack(1)));
    m_site.publishPacks({germanPack(2)});
    const auto window = makeWindow();
    Korvane::PackTree& tree = WindowTree(*window);
    QCOMPARE(ShownRows(tree),
        (QStringList{"Torvex Client", "Torvex Client/Deutsch", "Torvex Client/Deutsch/deDE language v1"}));
    auto statusOfGerman = [&] {
        QTreeWidgetItem* row = ShownRow(tree, QStringLiteral("deDE language"), 1);
        return row ? tree.TreeWidget()->itemWidget(row, 0)->toolTip() : QString();
    };
    QCOMPARE(statusOfGerman(), QStringLiteral("No version of this pack was found online."));
    QVERIFY(m_bench.waitForPackList());
    QCOMPARE(statusOfGerman(), QStringLiteral("Older version 1 currently installed."));
    QCOMPARE(m_site.packListRequests(), 1);
}

void tst_KitwranglerMain::iconsFillInOnTheWebView()
{
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    m_site.publishPacks({germanPack(1).withField(QStringLiteral("IconURI"), m_site.serveIcon("de.png", Qt::darkYellow)),
        french(1).withField(QStringLiteral("IconURI"), m_site.serveIcon("fr.png", Qt::darkBlue))});
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    Korvane::PackTree& tree = WindowTree(*window);
    QCOMPARE(Part<QLabel>(*window, "titleLabel")->text(), QStringLiteral("Packs on Korvane Web Site"));
    QTreeWidgetItem* germanRow = ShownRow(tree, QStringLiteral("deDE language"), 1);
    QVERIFY(germanRow);
    QVERIFY(!KitwranglerTests::CardShowsIcon(tree, germanRow));
    QTRY_VERIFY(KitwranglerTests::CardShowsIcon(tree, ShownRow(tree, QStringLiteral("deDE language"), 1)));
    QTRY_VERIFY(KitwranglerTests::CardShowsIcon(tree, ShownRow(tree, QStringLiteral("frFR language"), 1)));
}

void tst_KitwranglerMain::failedPackListOffersRetry()
{
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    const auto window = makeWindow();
    const auto* retryButton = Part<QPushButton>(*window, "retryButton");
    auto* retryAction = Part<QAction>(*window, "retryAction");
    ModalDialogDriver driver;
    QList<KitwranglerTests::AskedBox> boxes;
    driver.onNextModal(KitwranglerTests::AnswerBox(QMessageBox::Ok, &boxes));
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().text.startsWith(QStringLiteral("Error occurred while getting the packs")));
    QVERIFY(KitwranglerTests::PackRows(WindowTree(*window)).isEmpty());
    QVERIFY(!retryButton->isHidden());
    QVERIFY(retryAction->isVisible() && retryAction->isEnabled());
    QVERIFY(Part<QPushButton>(*window, "browseButton")->isHidden());

    // Retry by the action while the list is still missing, then by the button; each forgets the
    // cached lists and asks for them again.
    const int requests = m_site.packListRequests();
    driver.onNextModal(KitwranglerTests::AnswerBox(QMessageBox::Ok, &boxes));
    retryAction->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(m_site.packListRequests(), requests + 1);
    QVERIFY(!retryButton->isHidden());
    m_site.publishPacks({germanPack(1)});
    Part<QPushButton>(*window, "retryButton")->click();
    QCOMPARE(ShownRows(WindowTree(*window)).filter(QStringLiteral(" v")),
        QStringList{"Torvex Client/Deutsch/deDE language v1"});
    QVERIFY(retryButton->isHidden());
    QVERIFY(!retryAction->isVisible() && !retryAction->isEnabled());
    QCOMPARE(m_site.packListRequests(), requests + 2);

    // Refresh loads a list that changed.
    m_site.publishPacks({germanPack(1), french(1)});
    Part<QAction>(*window, "refreshAction")->trigger();
    QCOMPARE(m_site.packListRequests(), requests + 3);
    QCOMPARE(KitwranglerTests::PackRows(WindowTree(*window)).size(), 2);
}

// The applications list and the pack list cut by a reset: each is told in its box (the pack list's
// offers Retry), neither is kept, and Retry asks for both again and shows the packs.
void tst_KitwranglerMain::cutListsAreToldAndFetchedAgain()
{
    prepareCatalogue();
    const QStringList lists = {QStringLiteral("getAppsInfo.xml"), QStringLiteral("getPackInfo.xml")};
    QStringList cuts;
    for (const QString& list : lists) {
        QVERIFY(KitwranglerTests::WriteFile(m_site.path(list + QStringLiteral(".cut")), ""));
        const qint64 size = QFileInfo(m_site.path(list)).size();
        cuts.append(QStringLiteral("The download was cut off: %1 of the %2 bytes the server announced arrived")
                        .arg(size / 2)
                        .arg(size));
    }
    ModalDialogDriver driver;
    QList<KitwranglerTests::AskedBox> boxes;
    driver.onNextModal(KitwranglerTests::AnswerBox(QMessageBox::Ok, &boxes));
    const auto window = makeWindow();
    driver.onNextModal(KitwranglerTests::AnswerBox(QMessageBox::Ok, &boxes));
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).text,
        QStringLiteral("Error occurred while getting the list of applications from Korvane Web site: ") + cuts.at(0));
    QCOMPARE(boxes.at(1).text,
        QStringLiteral("Error occurred while getting the packs from Korvane Web site: ") + cuts.at(1)
            + QStringLiteral(".\nTo retry retrieving a list of available packs from the Korvane web site, press the "
                             "'Retry' button below"));
    QVERIFY(KitwranglerTests::PackRows(WindowTree(*window)).isEmpty());
    QString cached;
    QVERIFY(!m_bench.cache->Lookup(m_site.packListAddress(), cached));

    for (const QString& list : lists)
        QVERIFY(QFile::remove(m_site.path(list + QStringLiteral(".cut"))));
    const QString applicationsList
        = QUrl(m_site.packListAddress()).path().replace(QStringLiteral("getPackInfo"), QStringLiteral("getAppsInfo"));
    // Asked for by the window's constructor and then by its background prefetch (cut too).
    QTRY_COMPARE(m_site.http().requestCount(applicationsList), 2);
    const int packListRequests = m_site.packListRequests();
    Part<QPushButton>(*window, "retryButton")->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(m_site.http().requestCount(applicationsList), 3);
    QCOMPARE(m_site.packListRequests(), packListRequests + 1);
    QCOMPARE(ShownRows(WindowTree(*window)).filter(QStringLiteral(" v")),
        QStringList({"Torvex Client/Core v1", "Torvex Client/Deutsch/deDE language v2", "Torvex Client/New tool v1"}));
}

void tst_KitwranglerMain::reloadAskedDuringAReloadFollowsIt()
{
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    m_site.publishPacks({germanPack(1), french(1)});
    // The web source is chosen while the background pack list is still on its way: its load takes
    // that download over, and the list's arrival asks for a reload in the middle of it.
    m_site.delayPackList(1000);
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QCOMPARE(m_site.packListRequests(), 1);
    QCOMPARE(ShownRows(WindowTree(*window)).filter(QStringLiteral(" v")),
        (QStringList{"Torvex Client/Deutsch/deDE language v1", "Torvex Client/Français/frFR language v1"}));
    QCOMPARE(KitwranglerTests::PackRows(WindowTree(*window)).size(), 2);
}

void tst_KitwranglerMain::sourceRoundTripRestoresRows()
{
    prepareCatalogue();
    const auto window = makeWindow();
    QVERIFY(m_bench.waitForPackList());
    Korvane::PackTree& tree = WindowTree(*window);
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("Core v1")}));
    QTreeWidgetItem* german = ShownRow(tree, QStringLiteral("deDE language"), 1);
    german->parent()->setExpanded(false);

    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("New tool v1")}));
    KitwranglerTests::ShowSource(*window, KitwranglerMain::InstalledSource);
    QCOMPARE(tree.SelectedPacks().size(), 1);
    QCOMPARE(tree.SelectedPacks().first().name, QStringLiteral("Core"));
    QVERIFY(!ShownRow(tree, QStringLiteral("deDE language"), 1)->parent()->isExpanded());
    QVERIFY(ShownRow(tree, QStringLiteral("frFR language"), 1)->parent()->isExpanded());
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QCOMPARE(tree.SelectedPacks().first().name, QStringLiteral("New tool"));
}

void tst_KitwranglerMain::missingPacksFolder()
{
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    const QString gone = m_bench.sandbox->path(QStringLiteral("gone"));
    Korvane::SetPacksFolder(gone);
    const QString packs = m_bench.sandbox->path(QStringLiteral("packs"));
    QVERIFY(QDir().mkpath(packs));
    m_bench.sandbox->pack(QStringLiteral("packs/deDE.zelpack"), germanPack(1));
    const auto window = makeWindow();
    const QString message = QStringLiteral("Folder '%1' does not exist. No pack will be shown").arg(gone);

    KitwranglerTests::LogCapture capture;
    for (int source : {KitwranglerMain::LocalSource, KitwranglerMain::InstalledSource, KitwranglerMain::LocalSource}) {
        ModalDialogDriver driver;
        QList<KitwranglerTests::AskedBox> boxes;
        if (source == KitwranglerMain::LocalSource)
            driver.onNextModal(KitwranglerTests::AnswerBox(QMessageBox::Ok, &boxes));
        KitwranglerTests::ShowSource(*window, source);
        GUITEST_VERIFY_DRIVER(driver);
        if (source == KitwranglerMain::LocalSource) {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.first().text, message);
            QCOMPARE(boxes.first().format, Qt::PlainText);
        }
    }
    QCOMPARE(capture.lines.size(), 2);
    QCOMPARE(capture.lines.first().level, 1);
    QCOMPARE(capture.lines.first().message, message);
    QCOMPARE(Part<QLabel>(*window, "titleLabel")->text(), QStringLiteral("Packs in '%1'").arg(gone));
    QVERIFY(KitwranglerTests::PackRows(WindowTree(*window)).isEmpty());
    auto* browse = Part<QPushButton>(*window, "browseButton");
    QVERIFY(!browse->isHidden());

    ModalDialogDriver driver;
    QString start;
    driver.onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        start = dialog->directory().absolutePath();
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(packs);
        static_cast<QDialog*>(dialog)->accept();
    });
    browse->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(QDir::cleanPath(Korvane::PacksFolder()), QDir::cleanPath(packs));
    QCOMPARE(Part<QLabel>(*window, "titleLabel")->text(), QStringLiteral("Packs in '%1'").arg(Korvane::PacksFolder()));
    QCOMPARE(ShownRows(WindowTree(*window)).filter(QStringLiteral(" v")),
        QStringList{"Torvex Client/Deutsch/deDE language v1"});
}

void tst_KitwranglerMain::titleShowsOutsideTextPlainAndShrinks()
{
    const QString folder = m_bench.sandbox->path(QStringLiteral("<b>packs</b> from a folder with a long name"));
    QVERIFY(QDir().mkpath(folder));
    Korvane::SetPacksFolder(folder);
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::LocalSource);
    auto* title = Part<Korvane::ElidedLabel>(*window, "titleLabel");
    QCOMPARE(title->text(), QStringLiteral("Packs in '%1'").arg(folder));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->ElideMode(), Qt::ElideMiddle);
    QCOMPARE(title->minimumSizeHint(),
        QSize(title->fontMetrics().horizontalAdvance(QStringLiteral("...")), title->fontMetrics().height()));
    title->SetElideMode(Qt::ElideNone);
    QCOMPARE(title->minimumSizeHint(), title->QLabel::minimumSizeHint());
}

// A folder's name in the title, in a label exactly as wide as it needs, is drawn whole on its line:
// the painter's own wrapping broke it at a hyphen where its last glyph reached past its advance.
void tst_KitwranglerMain::titleAtItsWidthIsDrawnWhole()
{
    const QString text = QStringLiteral("Packs in 'h1-secret-alert.tiff");
    Korvane::ElidedLabel title(Qt::ElideMiddle);
    title.setFont(GuiTest::fixedFont());
    title.setText(text);
    title.resize(title.fontMetrics().horizontalAdvance(text), title.sizeHint().height());
    GuiTest::TextPaintRecorder recorder(title.size());
    title.render(&recorder);
    QStringList painted;
    for (const GuiTest::PaintedText& shown : recorder.texts())
        painted << shown.text;
    QCOMPARE(painted, QStringList{text});
}

void tst_KitwranglerMain::updateActions_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("install"); // the Install text, in brackets when disabled
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("uninstall");
    QTest::addColumn<bool>("learnMore");

    const int installed = KitwranglerMain::InstalledSource;
    const int web = KitwranglerMain::WebSource;
    QTest::newRow("installed: a newer version online")
        << installed << QStringList{"deDE language v1"} << "Update" << true << true << false;
    QTest::newRow("installed: no version online")
        << installed << QStringList{"frFR language v1"} << "(Install)" << false << true << false;
    QTest::newRow("installed: a required pack of an installed application")
        << installed << QStringList{"Core v1"} << "(Install)" << false << false << false;
    QTest::newRow("installed: a required pack among others")
        << installed << QStringList{"frFR language v1", "Core v1"} << "(Install)" << false << false << false;
    QTest::newRow("web: newer than the installed version")
        << web << QStringList{"deDE language v2"} << "Update" << true << false << false;
    QTest::newRow("web: a new pack") << web << QStringList{"New tool v1"} << "Install" << true << false << true;
    QTest::newRow("web: new and newer") << web << QStringList{"deDE language v2", "New tool v1"} << "Install" << true
                                        << false << false;
    QTest::newRow("web: the installed version") << web << QStringList{"Core v1"} << "Install" << true << false << false;
    QTest::newRow("web: application not installed")
        << web << QStringList{"Designer pack v1"} << "(Install)" << false << false << false;
    QTest::newRow("web: one of them for an application not installed")
        << web << QStringList{"New tool v1", "Designer pack v1"} << "(Install)" << false << false << false;
    QTest::newRow("nothing selected") << web << QStringList() << "(Install)" << false << false << false;
}

void tst_KitwranglerMain::updateActions()
{
    QFETCH(int, source);
    QFETCH(QStringList, selected);
    QFETCH(QString, install);
    QFETCH(bool, download);
    QFETCH(bool, uninstall);
    QFETCH(bool, learnMore);
    prepareCatalogue();
    const auto window = makeWindow();
    QVERIFY(m_bench.waitForPackList());
    KitwranglerTests::ShowSource(*window, source);
    // Every application's packs.
    Part<Korvane::SearchWidgetPack>(*window, "searchField")->InstalledApplicationsAction()->trigger();
    Korvane::PackTree& tree = WindowTree(*window);
    QVERIFY2(KitwranglerTests::SelectPacks(tree, selected), qPrintable(ShownRows(tree).join(", ")));

    const auto* installAction = Part<QAction>(*window, "installAction");
    const auto* installButton = Part<QPushButton>(*window, "installButton");
    QCOMPARE(installAction->isEnabled() ? installAction->text() : "(" + installAction->text() + ")", install);
    QCOMPARE(installButton->text(), installAction->text());
    QCOMPARE(installButton->isEnabled(), installAction->isEnabled());
    QCOMPARE(Part<QAction>(*window, "downloadAction")->isEnabled(), download);
    QCOMPARE(Part<QAction>(*window, "uninstallAction")->isEnabled(), uninstall);
    QCOMPARE(Part<QPushButton>(*window, "uninstallButton")->isEnabled(), uninstall);
    QCOMPARE(Part<QAction>(*window, "learnMoreAction")->isEnabled(), learnMore);
}

void tst_KitwranglerMain::contextMenuShowsOnlyWhatApplies()
{
    prepareCatalogue();
    const auto window = makeWindow();
    QVERIFY(m_bench.waitForPackList());
    Korvane::PackTree& tree = WindowTree(*window);
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("deDE language v1")}));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const QRect row = tree.TreeWidget()->visualItemRect(ShownRow(tree, QStringLiteral("deDE language"), 1));
    const QStringList context = entriesOfPopup([&] {
        emit tree.TreeWidget()->customContextMenuRequested(row.center());
    });
    QCOMPARE(context, (QStringList{"Update", "Download...", "-", "Uninstall", "-", "Browse all Configurators...",
                          "Refresh", "-", "Show"}));
    const QStringList button
        = entriesOfPopup([&] { Part<QPushButton>(*window, "actionsButton")->showMenu(); });
    QCOMPARE(button, (QStringList{"Update", "Download...", "-", "Uninstall", "-", "(Learn More...)",
                         "Browse all Configurators...", "Refresh", "-", "Show"}));
}

void tst_KitwranglerMain::actionsReadApart_data()
{
    GuiTest::addLanguageRows();
}

// What the window offers for a pack with a newer version online: its buttons and the entries of its
// actions menu. "Update" and "Refresh" both read "Aktualisieren" in German.
void tst_KitwranglerMain::actionsReadApart()
{
    QFETCH(QString, language);
    auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    prepareCatalogue();
    const auto window = makeWindow();
    QVERIFY(m_bench.waitForPackList());
    Korvane::PackTree& tree = WindowTree(*window);
    QVERIFY(KitwranglerTests::SelectPacks(tree, {QStringLiteral("deDE language v1")}));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The buttons beside the tree repeat entries of the menu (Install, Uninstall, Retry): each is
    // read against the others of its kind.
    QStringList buttons;
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            buttons << button->text();
    }
    QVERIFY2(GuiTest::textsReadAlike(buttons).isEmpty(), qPrintable(buttons.join(QStringLiteral(" | "))));
    QStringList actions;
    for (const QString& entry : entriesOfPopup([&] { Part<QPushButton>(*window, "actionsButton")->showMenu(); })) {
        // A disabled entry, in brackets, still reads beside the others.
        if (entry != QLatin1String("-"))
            actions << (entry.startsWith(QLatin1Char('(')) ? entry.mid(1, entry.size() - 2) : entry);
    }
    QVERIFY2(actions.size() > 6, qPrintable(actions.join(QStringLiteral(" | "))));
    QVERIFY2(GuiTest::textsReadAlike(actions).isEmpty(), qPrintable(actions.join(QStringLiteral(" | "))));
}

void tst_KitwranglerMain::summaries_data()
{
    QTest::addColumn<QString>("showOnly");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("summary");
    QTest::newRow("showonly without app") << "Language" << ""
                                          << "Showing only Language packs for installed applications.";
    QTest::newRow("showonly for a known application") << "Language"
                                                      << "TorvexClient"
                                                      << "Showing only Language packs for Torvex <b>Client</b>.";
    QTest::newRow("showonly for an unknown application") << "Language"
                                                         << "Nothing"
                                                         << "Showing only Language packs.";
    QTest::newRow("a known application") << ""
                                         << "TorvexClient"
                                         << "Showing only packs for Torvex <b>Client</b>.";
    QTest::newRow("neither") << ""
                             << ""
                             << "Showing only packs for installed applications.";
}

void tst_KitwranglerMain::summaries()
{
    QFETCH(QString, showOnly);
    QFETCH(QString, app);
    QFETCH(QString, summary);
    ApplicationBlueprint client = KitwranglerTests::TorvexClient09();
    client.displayName = QStringLiteral("Torvex <b>Client</b>");
    QVERIFY(KitwranglerTests::InstallApplication(client));
    Korvane::CurrentRunOptions().applicationName = app;
    Korvane::CurrentRunOptions().applicationVersion = QStringLiteral("09");
    const auto window = makeWindow(showOnly);
    auto* field = Part<Korvane::SearchWidgetPack>(*window, "searchField");
    QCOMPARE(field->CheckedType(), showOnly);
    QCOMPARE(field->inactiveText(), summary);
    QCOMPARE(field->lineEdit()->placeholderText(), summary);
    QCOMPARE(field->toolTip(), Qt::convertFromPlainText(summary));
    const bool known = app == QLatin1String("TorvexClient");
    QCOMPARE(field->ApplicationAction()->isVisible(), known);
    if (known)
        QCOMPARE(field->ApplicationAction()->text(), QStringLiteral("Packs for Torvex <b>Client</b> only"));

    // With no restriction left the field reads "Search".
    field->SelectType(QString());
    for (QAction* action : {field->ApplicationAction(), field->InstalledApplicationsAction()})
        action->setChecked(false);
    emit field->FilterChanged();
    QCOMPARE(field->inactiveText(), QStringLiteral("Search"));
    QCOMPARE(field->toolTip(), QString());
}

void tst_KitwranglerMain::searchAndFiltersNarrowTheTree()
{
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    m_site.publishPacks({germanPack(1), germanPack(2), KitwranglerTests::Configurator("tools", "Layout tools", 1)});
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    Korvane::PackTree& tree = WindowTree(*window);
    auto shownPacks = [&] { return ShownRows(tree).filter(QStringLiteral(" v")); };
    QCOMPARE(shownPacks(), (QStringList{"Torvex Client/Deutsch/deDE language v2", "Torvex Client/Layout tools v1"}));

    auto* field = Part<Korvane::SearchWidgetPack>(*window, "searchField");
    QCOMPARE(field->Types(), (QStringList{"Configurator", "Language"}));
    field->OldVersionsAction()->trigger();
    QCOMPARE(shownPacks().size(), 3);
    for (QAction* action : field->menu()->actions()) {
        if (action->data().toString() == QLatin1String("Language"))
            action->trigger();
    }
    QCOMPARE(shownPacks(),
        (QStringList{"Torvex Client/Deutsch/deDE language v1", "Torvex Client/Deutsch/deDE language v2"}));
    QCOMPARE(field->inactiveText(), QStringLiteral("Showing only Language packs for installed applications."));

    field->SelectType(QString());
    QTest::keyClicks(field->lineEdit(), QStringLiteral("layout"));
    QTRY_COMPARE(shownPacks(), QStringList{"Torvex Client/Layout tools v1"});
}

void tst_KitwranglerMain::learnMore_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("opened"); // empty: nothing opens and the action stays disabled
    QTest::newRow("http") << "http://learn.example/tool"
                          << "http://learn.example/tool";
    QTest::newRow("https, scheme in capitals") << "HTTPS://Learn.example/tool?x=1"
                                               << "https://learn.example/tool?x=1";
    QTest::newRow("a local file") << "file:///etc/passwd"
                                  << "";
    QTest::newRow("a program's scheme") << "javascript:alert(1)"
                                        << "";
    QTest::newRow("a mail address") << "mailto:someone@learn.example"
                                    << "";
    QTest::newRow("no host") << "http:///tool"
                             << "";
    QTest::newRow("none") << ""
                          << "";
}

void tst_KitwranglerMain::learnMore()
{
    QFETCH(QString, uri);
    QFETCH(QString, opened);
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    m_site.publishPacks({KitwranglerTests::Configurator("tools", "Layout tools", 1)
                             .withField(QStringLiteral("LearnMoreURI"), uri),
        germanPack(1).withField(QStringLiteral("LearnMoreURI"), QStringLiteral("https://learn.example/german"))});
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    KitwranglerTests::RecordingOpener opener;
    auto* action = Part<QAction>(*window, "learnMoreAction");

    // Two packs: nothing to learn about.
    QVERIFY(KitwranglerTests::SelectPacks(
        WindowTree(*window), {QStringLiteral("Layout tools v1"), QStringLiteral("deDE language v1")}));
    QVERIFY(!action->isEnabled());
    window->LearnMore();
    QVERIFY(opener.targets.isEmpty());

    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window), {QStringLiteral("Layout tools v1")}));
    QCOMPARE(action->isEnabled(), !opened.isEmpty());
    window->LearnMore();
    QCOMPARE(opener.targets, opened.isEmpty() ? QStringList() : QStringList{opened});
}

void tst_KitwranglerMain::browseAllConfigurators()
{
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(
        m_bench.sandbox->common(), KitwranglerTests::Configurator("tools", "Layout tools", 1)));
    const auto window = makeWindow();
    auto* action = Part<QAction>(*window, "browseConfiguratorsAction");
    QVERIFY(action->isVisible());
    KitwranglerTests::RecordingOpener opener;
    action->trigger();
    // The opener is handed the link's text as QUrl writes it.
    QCOMPARE(opener.targets,
        QStringList{QUrl(m_site.url(QStringLiteral("/community/en/Get%20Applications.aspx"))).toString()});

    // Without a configurator in the tree the entry goes.
    KitwranglerTests::ShowSource(*window, KitwranglerMain::LocalSource);
    QVERIFY(!action->isVisible());
}

QTEST_MAIN(tst_KitwranglerMain)
#include "tst_KitwranglerMain.moc"
