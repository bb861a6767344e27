// The demo's French language pack as a user meets it: installed by the installed Kitwrangler into
// the common folder, the installed client offers the language among its preferences, and once it is
// chosen, the next start shows the main window in French: its menus, the filters tree, a job's card
// and the jobs table's headers, with dates and sizes written as French writes them. Screenshots show
// the French window with its File menu open and the processing dialog of an alert job; neither
// paints a text of the product's own that the pack translates and that stays in English.
#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobView.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/tests/ClientRunSupport.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/Preferences/ClientPreferences.h"
#include "InstalledProcesses.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"
#include "tests/KitwranglerFixtures/DemoCatalogue.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QSettings>
#include <QTest>

namespace {

// What one run of the installed client showed.
struct ShownTexts
{
    QStringList languages;    // the installed interface languages
    bool offeredInPreferences = false;
    QStringList menus;        // the menu bar's titles
    QStringList fileMenu;     // the File menu's entries, separators left out
    QString filtersDock;
    QStringList filters;      // the filters tree's items, top-level ones and theirs
    QStringList headers;      // the jobs table's column titles
    QStringList card;         // the texts the card of an alert job shows
    QString screenshot;       // where the picture went; empty when none was taken
    QStringList layoutProblems;
    QStringList windowTexts;  // every text the main window paints
    QStringList processingTexts; // every text the processing dialog of the alert job paints
    QString processingScreenshot;
    QStringList processingProblems;
    QString date;             // 16 December 2026, 05:33 as the interface writes a job's date
    QString size;             // 1536 bytes as the interface writes a job's size
};

QSettings clientSettings()
{
    return QSettings(QStringLiteral("Korvane"), QStringLiteral("TorvexClient"));
}

QStringList treeTexts(const QTreeWidget* tree)
{
    QStringList texts;
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        const QTreeWidgetItem* item = tree->topLevelItem(top);
        texts << item->text(0);
        for (int child = 0; child < item->childCount(); ++child)
            texts << item->child(child)->text(0);
    }
    return texts;
}

QStringList columnTitles(const QAbstractItemModel* model)
{
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal).toString();
    return titles;
}

// The texts the card view paints.
QStringList cardTexts(Client09::JobView* cards)
{
    return GuiTest::paintedTexts(cards->viewport());
}

// Opens the processing dialog of the job as its card's "Process" does, and reads and pictures it.
void readProcessingDialog(Client09::ProcessingDialog* dialog, const JobInfo09& job, const QString& screenshotName,
                          ShownTexts& shown)
{
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        if (!QTest::qWaitForWindowExposed(modal))
            return;
        QTest::qWait(200);
        shown.processingTexts = GuiTest::paintedTexts(modal);
        shown.processingProblems = GuiTest::screenProblems(modal) + GuiTest::layoutProblems(modal);
        if (!GuiTest::saveScreenshot(modal, screenshotName).isNull())
            shown.processingScreenshot = screenshotName;
        modal->close();
    });
    dialog->executeDialog({job}, false);
}

JobInfo09 alertJob()
{
    JobInfo09 job;
    job.id = QStringLiteral("1_J0001");
    job.prefix = QStringLiteral("J0001");
    job.connectionId = 1;
    job.status = JobStatusAlert;
    job.name = QStringLiteral("brochure.pdf");
    job.userName = QStringLiteral("Administrator");
    job.isJobAccessible = true;
    // Routed with metadata: the card offers its "Process" button.
    job.metadataXml = QStringLiteral("<Metadata/>");
    return job;
}

QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Runs the client once; with a screenshot name, the window is pictured with its first menu open.
ShownTexts runClientAndRead(const QString& screenshotName = QString())
{
    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
    ShownTexts shown;
    ClientRunTest::RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        Client09::ClientWindow* window = core.window();
        shown.languages = gflAvailableLanguages();
        shown.offeredInPreferences = GuiLib::createClientPreferencesXml().contains(QStringLiteral("Français"));
        const QList<QAction*> menus = window->menuBar()->actions();
        for (const QAction* menu : menus)
            shown.menus << menu->text();
        if (!menus.isEmpty() && menus.first()->menu())
            shown.fileMenu = entryTexts(menus.first()->menu());
        shown.filtersDock = window->filtersDock()->windowTitle();
        if (const auto* filters = window->findChild<Client09::FilterPane*>())
            shown.filters = treeTexts(filters);
        Client09::JobsPane* jobs = Client09::ClientCore::jobsPane();
        shown.headers = columnTitles(jobs->jobModel());
        jobs->jobModel()->addJobs({alertJob()});
        // As large as the smallest screen the client is made for leaves it, title bar included.
        window->resize(900, 500);
        window->move(20, 10);
        window->show();
        if (QTest::qWaitForWindowExposed(window)) {
            QTest::qWait(200);
            if (auto* cards = window->findChild<Client09::JobView*>())
                shown.card = cardTexts(cards);
        }
        shown.date = gflShortDateTimeText(QDateTime(QDate(2026, 12, 16), QTime(5, 33)));
        shown.size = QVCore::BaseFileHandler::GetInstance()->sizeToString(1536);
        if (!screenshotName.isEmpty()) {
            if (QTest::qWaitForWindowExposed(window)) {
                shown.windowTexts = GuiTest::paintedTexts(window);
                QMenu* fileMenu = menus.first()->menu();
                fileMenu->popup(window->mapToGlobal(window->menuBar()->actionGeometry(menus.first()).bottomLeft()));
                if (QTest::qWaitForWindowExposed(fileMenu) && !GuiTest::saveScreenshot(window, screenshotName).isNull())
                    shown.screenshot = screenshotName;
                shown.layoutProblems = GuiTest::screenProblems(window) + GuiTest::layoutProblems(window);
                fileMenu->hide();
            }
            readProcessingDialog(core.processingDialog(), alertJob(), screenshotName + QStringLiteral("-processing"), shown);
        }
        ClientRunTest::quitSoon();
    };
    const int result = ClientRunTest::runClient();
    ClientLib09::ServerProxy::destroyInstance();
    return result == 0 ? shown : ShownTexts();
}

} // namespace

class tst_InstalledLanguagePack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frenchPackMakesTheClientFrench();

private:
    QString packInstaller() const { return m_prefix + QStringLiteral("/Korvane/Kitwrangler/Kitwrangler"); }

    QString m_prefix;
    QString m_sandbox;
    QString m_common;
};

void tst_InstalledLanguagePack::initTestCase()
{
    m_prefix = QFileInfo(qEnvironmentVariable("TORVEX_TEST_INSTALL_PREFIX")).canonicalFilePath();
    m_sandbox = qEnvironmentVariable("TORVEX_TEST_SANDBOX");
    QVERIFY(!m_prefix.isEmpty() && !m_sandbox.isEmpty());
    qunsetenv("TORVEX_PROGRAM_FILES");
    // The common folder both programs share: where packs are installed and applications registered.
    QVERIFY(QDir().mkpath(m_sandbox + QStringLiteral("/common")));
    m_common = QFileInfo(m_sandbox + QStringLiteral("/common")).canonicalFilePath();
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_common));
}

void tst_InstalledLanguagePack::frenchPackMakesTheClientFrench()
{
    // The catalogue's pack files, as scripts/run writes them (the packs are installed from the files).
    const QString served = m_sandbox + QStringLiteral("/catalogue");
    QVERIFY(QDir().mkpath(served));
    QVERIFY(KitwranglerFixtures::WriteDemoCatalogue(served, QStringLiteral("http://127.0.0.1:9")));
    const QString manifest = m_sandbox + QStringLiteral("/TorvexClient10.man");
    QFile file(manifest);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(KitwranglerFixtures::DemoClientApplication().xml());
    file.close();
    const QString log = QStringLiteral("--log=") + m_sandbox + QStringLiteral("/kitwrangler.log");
    QCOMPARE(InstallTest::runToEnd(packInstaller(), {QStringLiteral("--silent"), log, QStringLiteral("--upgradeto=") + manifest}), 0);

    // Before the pack: English only.
    clientSettings().remove(QStringLiteral("UserInterface/Language"));
    const ShownTexts before = runClientAndRead();
    QCOMPARE(before.languages, QStringList{QStringLiteral("English")});
    QVERIFY(!before.offeredInPreferences);

    QCOMPARE(InstallTest::runToEnd(packInstaller(), {QStringLiteral("--silent"), log, served + QStringLiteral("/lang_frFR_v2.zelpack")}), 0);
    const QDir strings(m_common + QStringLiteral("/Korvane/TorvexClient/10/frFR/Strings"));
    QCOMPARE(strings.entryList(QDir::Files, QDir::Name),
             (QStringList{"Client_frFR.qm", "Common_frFR.qm", "GuiCommon_frFR.qm", "qt_frFR.qm"}));

    // Installed: offered, and still English until chosen.
    const ShownTexts offered = runClientAndRead();
    QCOMPARE(offered.languages, (QStringList{"Français", "English"}));
    QVERIFY(offered.offeredInPreferences);
    QCOMPARE(offered.menus, (QStringList{"File", "Edit", "View", "&Help"}));
    for (const char* english : {"Jobs", "All Jobs", "Alert Jobs", "Message Type"})
        QVERIFY2(offered.filters.contains(QLatin1String(english)), qPrintable(offered.filters.join(", ")));
    QVERIFY2(offered.headers.contains(QStringLiteral("Status")), qPrintable(offered.headers.join(", ")));
    for (const char* english : {"Status:", "Alert", "Process"})
        QVERIFY2(offered.card.contains(QLatin1String(english)), qPrintable(offered.card.join(", ")));

    // Chosen, then started again.
    clientSettings().setValue(QStringLiteral("UserInterface/Language"), QStringLiteral("Français"));
    const ShownTexts french = runClientAndRead(QStringLiteral("french-main-window"));
    QCOMPARE(french.menus, (QStringList{"Fichier", "Édition", "Affichage", "&Aide"}));
    QVERIFY2(french.fileMenu.contains(QStringLiteral("Soumettre un fichier")), qPrintable(french.fileMenu.join(", ")));
    QVERIFY2(french.fileMenu.contains(QStringLiteral("&Quitter TorvexClient")), qPrintable(french.fileMenu.join(", ")));
    QCOMPARE(french.filtersDock, QStringLiteral("Filtres"));
    // The filters tree, the jobs table's headers and a job's card.
    for (const char* translated : {"Travaux", "Tous les travaux", "Travaux en alerte", "Type de message", "Tous les types"})
        QVERIFY2(french.filters.contains(QString::fromUtf8(translated)), qPrintable(french.filters.join(", ")));
    for (const char* translated : {"Nom du travail", "Statut", "Lancé", "Métadonnées"})
        QVERIFY2(french.headers.contains(QString::fromUtf8(translated)), qPrintable(french.headers.join(", ")));
    QVERIFY(!french.headers.contains(QStringLiteral("Status")));
    // "Verrouillé :" is followed by the lock's holder, as in the table, not by a translated word.
    for (const char* translated : {"Statut :", "Alerte", "Verrouillé :", "Point de contrôle :", "Traiter"})
        QVERIFY2(french.card.contains(QString::fromUtf8(translated)), qPrintable(french.card.join(", ")));
    QCOMPARE(clientSettings().value(QStringLiteral("UserInterface/Language")).toString(), QStringLiteral("Français"));
    QCOMPARE(french.screenshot, QStringLiteral("french-main-window"));
    QVERIFY2(french.layoutProblems.isEmpty(), qPrintable(french.layoutProblems.join(QLatin1Char('\n'))));
    // Dates and sizes as French writes them, as the long dates of date values already were.
    QCOMPARE(french.date, QStringLiteral("16/12/2026 05:33"));
    QCOMPARE(french.size, QStringLiteral("1,5 Ko"));
    // No text the pack translates stays English: the window with its card, and the processing
    // dialog with its verbs "Afficher" and "Modifier", not the menus' nouns.
    const GuiTest::TranslatedTexts english(QStringLiteral(TORVEX_TRANSLATION_SOURCES),
                                           {"Client_frFR.ts", "GuiCommon_frFR.ts", "Common_frFR.ts"});
    QVERIFY(english.count() > 500);
    QVERIFY2(!french.windowTexts.isEmpty(), "the window painted nothing");
    QCOMPARE(english.untranslatedAmong(french.windowTexts), QStringList());
    QCOMPARE(french.processingScreenshot, QStringLiteral("french-main-window-processing"));
    QVERIFY2(french.processingProblems.isEmpty(), qPrintable(french.processingProblems.join(QLatin1Char('\n'))));
    for (const char* translated : {"Aperçu", "Afficher", "Modifier", "Autres actions", "Nom de fichier"})
        QVERIFY2(french.processingTexts.contains(QString::fromUtf8(translated)), qPrintable(french.processingTexts.join(", ")));
    QCOMPARE(english.untranslatedAmong(french.processingTexts), QStringList());
}

QTEST_APPLESS_MAIN(tst_InstalledLanguagePack)
#include "tst_InstalledLanguagePack.moc"
