// The Help menu: its entries and separators for each host and branding, the links and documents it
// opens (seen through a recording shell opener), and the pack installer it starts.
#include "GuiLib/Help/HelpMenuActions.h"
#include "GuiLib/Help/PackInstaller.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "BasicQtGui/Shell/ShellOpener.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using BrandingTest::ApplicationFolder;
using BrandingTest::ClientIdentity;

namespace {

// Records what it is handed; answers as a desktop with programs for it, or (opens = false) as one
// without a web browser or PDF viewer.
class RecordingOpener : public ShellOpener
{
public:
    // The target is recorded whatever the answer is, so a test can also check what was tried when
    // opens is false.
    bool open(QWidget*, const QString& target) override
    {
        targets << target;
        return opens;
    }
    QStringList targets;
    bool opens = true;
};

// Reads the text of the warning box an entry shows, and closes it.
GuiTest::ModalDialogDriver::Action readWarning(QString& text)
{
    // The returned action keeps a reference to the string, so the caller's variable must live
    // until the driver has run it. A modal that is no message box leaves the string untouched.
    return [&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        // The prefix makes a box with the wrong icon fail the later text comparison and shows the
        // reason in the failure output.
        text = box->icon() == QMessageBox::Warning ? box->text() : QStringLiteral("not a warning: ") + box->text();
        // Clicking OK ends the box's modal loop, so that the trigger() call that opened it can
        // return.
        box->button(QMessageBox::Ok)->click();
    };
}

// The menu as a list: entry texts, "-" for separators, a submenu as "title[entry|entry]".
QStringList entries(const QMenu* menu)
{
    // Walks the menu in display order and calls itself for submenus, so a submenu "Web" with one
    // entry gives "Web[&Online documentation]". Mnemonic ampersands stay in the texts and are part
    // of what the tests compare.
    QStringList list;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            list << QStringLiteral("-");
        else if (action->menu())
            list << action->text() + "[" + entries(action->menu()).join('|') + "]";
        else
            list << action->text();
    }
    return list;
}

// Searches depth first and returns the first action whose text matches exactly, ampersand
// included, or null if there is none. For host 0, "&Flow library" is found inside the "Online
// resources" submenu.
QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction* inner = entry(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

// Nothing is escaped here, so callers pass finished XML, such as "&amp;" for an ampersand.
QByteArray customization(const QByteArray& children)
{
    return "<Customization>" + children + "</Customization>";
}

// Writes an executable file.
void writeProgram(const QString& path, const QByteArray& script)
{
    // QFile creates no missing folders, so the path has to exist before the file is opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failing QVERIFY returns from this helper only. The calling test is marked as failed but
    // goes on running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    // The file must be closed before anyone starts it: Linux refuses to execute a file that is
    // still open for writing.
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// The expected menu of host 3 without a customization, in the notation of entries(). It has no
// submenu: the online documentation is a plain entry here.
const QStringList kClientMenu = {"&About TorvexClient", "-", "&Korvane home page", "Check for &updates",
    "Mana&ge languages...", "&Meridale home page...", "-", "&Torvex help (html)", "-", "&Read me (PDF)",
    "&License agreement (PDF)", "-", "&Online documentation", "-", "&Knowledge base", "Get su&pport"};

} // namespace

// Each test puts an ApplicationFolder and a ClientIdentity in place, builds a HelpMenuActions and
// then inspects or triggers its entries. Two things outlive a single test: the environment
// variables set in initTestCase, and the shell opener, which init replaces with m_opener and
// cleanup puts back. Tests that expect a warning box must arm the ModalDialogDriver before
// triggering the entry, because trigger() does not return while the box is open.
class tst_HelpMenuActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuEntries_data();
    void menuEntries();
    void helpHasItsShortcut();
    void aboutEmitsTheSignal();
    void links_data();
    void links();
    void documents_data();
    void documents();
    void entriesThatOpenNothingSaySo_data();
    void entriesThatOpenNothingSaySo();
    void packInstallerThatIsNotThereIsNamed();
    void packInstallerGetsItsArguments_data();
    void packInstallerGetsItsArguments();
    void packInstallerNeedsBothFolders_data();
    void packInstallerNeedsBothFolders();

private:
    QTemporaryDir m_machine; // program files and the shared data folder with the manuals
    RecordingOpener m_opener;
    // The opener that was active before init. It is only remembered for cleanup, not owned.
    ShellOpener* m_previousOpener = nullptr;
};

void tst_HelpMenuActions::initTestCase()
{
    QVERIFY(m_machine.isValid());
    // Both variables hold for the whole process and thus for every slot. The tests that point
    // TORVEX_PROGRAM_FILES elsewhere put this value back themselves.
    qputenv("TORVEX_PROGRAM_FILES", m_machine.filePath("Programs").toUtf8());
    qputenv("XDG_DATA_DIRS", m_machine.filePath("share").toUtf8());

    // Manuals in English and German; the interface runs in German.
    const QString root = m_machine.filePath("share/Korvane/TorvexClient/10/");
    for (const char* folder : {"enUS/Strings", "enUS/Docs", "deDE/Strings", "deDE/Docs"})
        QVERIFY(QDir().mkpath(root + QLatin1String(folder)));
    // The files are unevenly spread on purpose of the lookup tests: the help page exists in
    // English only, the licence in German only, the read me in both. That way the opened path
    // tells which language folder was used. They stay empty, since the recording opener never
    // reads them.
    for (const char* file : {"enUS/Docs/home.htm", "enUS/Docs/Torvex Read Me.pdf", "deDE/Docs/Torvex Read Me.pdf",
                                "deDE/Docs/Korvane Software License (deDE).pdf"}) {
        QFile document(root + QLatin1String(file));
        QVERIFY(document.open(QIODevice::WriteOnly));
    }
    QString language;
    gflInstallTranslators("TorvexClient", "10", "English", {}, false, "deDE", language);
}

void tst_HelpMenuActions::init()
{
    // Qt Test calls init before each data row, not just each slot. Without the reset, targets of
    // one row would turn up in the next, and a row that set opens to false would affect its
    // successors.
    m_opener.targets.clear();
    m_opener.opens = true;
    m_previousOpener = ShellOpener::install(&m_opener);
}

void tst_HelpMenuActions::cleanup()
{
    // Runs after a failed row too, so the recording opener, a member of this object, does not stay
    // installed between tests.
    ShellOpener::install(m_previousOpener);
}

// Both rows without a customization expect "Mana&ge languages..." and the Meridale home page. The
// customized rows expect neither, even where the XML only hides or renames some other entry.
void tst_HelpMenuActions::menuEntries_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<QByteArray>("xml"); // empty: no customization
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("the client") << 3 << QByteArray() << kClientMenu;
    // Host 0 differs from host 3 in two ways: it has a configurators entry, and the online
    // documentation moves into an "Online resources" submenu with three companions.
    QTest::newRow("host 0") << 0 << QByteArray()
                            << QStringList {"&About TorvexClient", "-", "&Korvane home page", "Check for &updates",
                                            "Mana&ge languages...", "Manage co&nfigurators...", "&Meridale home page...",
                                            "-", "&Torvex help (html)", "-", "&Read me (PDF)", "&License agreement (PDF)",
                                            "-",
                                            "Online resources[Au&tomating applications|&Online documentation|"
                                            "&Flow library|&Script library]",
                                            "-", "&Knowledge base", "Get su&pport"};
    // The separator that followed About disappears with it, so the menu starts with the home page
    // and not with "-".
    QTest::newRow("About hidden") << 3 << customization("<HelpAboutProduct Hidden=\"Yes\"/>")
                                  << QStringList {"&Korvane home page", "Check for &updates", "-", "&Torvex help (html)",
                                                  "-", "&Read me (PDF)", "&License agreement (PDF)", "-",
                                                  "&Online documentation", "-", "&Knowledge base", "Get su&pport"};
    // The XML parser turns "&amp;home" into "&home", so the partner's name carries a working
    // mnemonic. HelpKB sets a link but no name, and its entry keeps the usual text. The product
    // name reaches the menu through "&About Xylo".
    QTest::newRow("renamed entries")
        << 3
        << customization("<ProductIdentity><ProductName>Xylo</ProductName></ProductIdentity>"
                         "<HelpCompanyHomePage Name=\"Partner &amp;home\"/><HelpKB>https://kb.partner.example/</HelpKB>")
        << QStringList {"&About Xylo", "-", "Partner &home", "Check for &updates", "-", "&Torvex help (html)", "-",
                        "&Read me (PDF)", "&License agreement (PDF)", "-", "&Online documentation", "-",
                        "&Knowledge base", "Get su&pport"};
    // Groups that lose all their entries leave no separators behind: a single entry remains, with
    // no "-" before or after it.
    QTest::newRow("everything but support hidden")
        << 3
        << customization("<HelpAboutProduct Hidden=\"Yes\"/><HelpCompanyHomePage Hidden=\"Yes\"/>"
                         "<HelpCheckForUpdates Hidden=\"Yes\"/><HelpProductHelp Hidden=\"Yes\"/>"
                         "<HelpReadMe Hidden=\"Yes\"/><HelpLicenseAgreement Hidden=\"Yes\"/>"
                         "<HelpOnlineDoc Hidden=\"Yes\"/><HelpKB Hidden=\"Yes\"/>")
        << QStringList {"Get su&pport"};
    // The renamed library takes the place of "&Flow library" in the submenu, and "&Script library"
    // is gone from it as well.
    QTest::newRow("HelpLibrary renamed, host 0")
        << 0 << customization("<HelpLibrary Name=\"Partner flows\"/>")
        << QStringList {"&About TorvexClient", "-", "&Korvane home page", "Check for &updates", "-",
                        "&Torvex help (html)", "-", "&Read me (PDF)", "&License agreement (PDF)", "-",
                        "Online resources[Au&tomating applications|&Online documentation|Partner flows]", "-",
                        "&Knowledge base", "Get su&pport"};
    // Hiding the online resources removes the submenu together with its group's separator, so one
    // "-" stands between the read me and the knowledge base.
    QTest::newRow("online resources hidden, host 4")
        << 4 << customization("<HelpOnlineResources Hidden=\"Yes\"/><HelpLicenseAgreement Hidden=\"Yes\"/>")
        << QStringList {"&About TorvexClient", "-", "&Korvane home page", "Check for &updates", "-",
                        "&Torvex help (html)", "-", "&Read me (PDF)", "-", "&Knowledge base", "Get su&pport"};
    // A submenu reduced to one entry stays a submenu and is not flattened into the menu.
    QTest::newRow("online resources renamed, its entries hidden, host 1")
        << 1
        << customization("<HelpOnlineResources Name=\"Web\"/><HelpAutomApp Hidden=\"Yes\"/>"
                         "<HelpLibrary Hidden=\"Yes\"/>")
        << QStringList {"&About TorvexClient", "-", "&Korvane home page", "Check for &updates", "-",
                        "&Torvex help (html)", "-", "&Read me (PDF)", "&License agreement (PDF)", "-",
                        "Web[&Online documentation]", "-", "&Knowledge base", "Get su&pport"};
}

void tst_HelpMenuActions::menuEntries()
{
    QFETCH(int, host);
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, menu);
    ApplicationFolder folder;
    // An empty column means that no customization file is written at all, which is not the same as
    // an empty <Customization> element. The file is written before the identity is created, an
    // order the other slots keep too.
    if (!xml.isEmpty())
        folder.writeCustomization(xml);
    ClientIdentity identity;
    // Checked before the menu is built, so that invalid branding stops the row here and does not
    // show up as a puzzling difference in the entries.
    QVERIFY(GTCTorvexBranding::instance()->isValid());

    GuiLib::HelpMenuActions help(host, "deDE", nullptr);
    QCOMPARE(help.title(), QStringLiteral("&Help"));
    QCOMPARE(entries(&help), menu);
}

void tst_HelpMenuActions::helpHasItsShortcut()
{
    ApplicationFolder folder;
    ClientIdentity identity;
    GuiLib::HelpMenuActions help(3, "deDE", nullptr);
    QCOMPARE(entry(&help, "&Torvex help (html)")->shortcut(), QKeySequence(Qt::Key_F1));
}

void tst_HelpMenuActions::aboutEmitsTheSignal()
{
    ApplicationFolder folder;
    ClientIdentity identity;
    GuiLib::HelpMenuActions help(3, "deDE", nullptr);
    // The spy has to be connected before the trigger, as it counts only signals emitted after its
    // construction.
    QSignalSpy about(&help, &GuiLib::HelpMenuActions::aboutClicked);
    entry(&help, "&About TorvexClient")->trigger();
    QCOMPARE(about.count(), 1);
    // About is left to whoever receives the signal: the menu hands nothing to the shell opener for
    // it.
    QVERIFY(m_opener.targets.isEmpty());
}

void tst_HelpMenuActions::links_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("opened"); // empty: nothing

    QTest::newRow("home page, built in") << 3 << QByteArray() << "&Korvane home page" << "https://www.korvane.example/";
    QTest::newRow("A: branding link") << 3 << customization("<HelpKB>https://kb.partner.example/start</HelpKB>")
                                      << "&Knowledge base" << "https://kb.partner.example/start";
    // The bracket opens an IPv6 host that is never closed, so QUrl rejects the address and the
    // built-in support page is expected instead.
    QTest::newRow("A: invalid link falls back") << 3 << customization("<HelpGetSupport>http://[broken</HelpGetSupport>")
                                                << "Get su&pport" << "https://www.korvane.example/contentpage.php?id=901";
    // The element has neither a link nor a usable name. The entry is still found as "&Knowledge
    // base", so an empty Name does not blank the text, and the built-in address applies.
    QTest::newRow("A: empty link falls back") << 3 << customization("<HelpKB Name=\"\"/>") << "&Knowledge base"
                                              << "https://www.korvane.example/kboverview.php?id=4707";
    QTest::newRow("B: updates for the client") << 3 << QByteArray() << "Check for &updates"
                                               << "https://www.korvane.example/downloadCL.php";
    QTest::newRow("B: updates for host 1") << 1 << QByteArray() << "Check for &updates"
                                           << "https://www.korvane.example/update.php?id=4706";
    // The entry exists for host 7 but has no address. The empty last column makes links() expect a
    // warning box and no opened target.
    QTest::newRow("B: updates for an unknown host") << 7 << QByteArray() << "Check for &updates" << "";
    QTest::newRow("B: branding link") << 3 << customization("<HelpCheckForUpdates>https://partner.example/up</HelpCheckForUpdates>")
                                      << "Check for &updates" << "https://partner.example/up";
    QTest::newRow("B: online docs for host 2") << 2 << QByteArray() << "&Online documentation"
                                               << "https://www.korvane.example/manuals.php?id=4705";
    QTest::newRow("community home page") << 3 << QByteArray() << "&Meridale home page..."
                                         << "https://www.meridale.example/";
    // links() passes this address through QUrl::toString(), which decodes "%20", so the opener is
    // expected to receive "Get Flows.aspx" with a plain space.
    QTest::newRow("A: flow library") << 0 << QByteArray() << "&Flow library"
                                     << "https://www.meridale.example/en/Get%20Flows.aspx";
    QTest::newRow("script library") << 0 << QByteArray() << "&Script library" << "https://www.korvane.example/scripts.php";
    QTest::newRow("A: automating applications") << 0 << QByteArray() << "Au&tomating applications"
                                                << "https://www.meridale.example/en/Get%20Applications.aspx";
}

void tst_HelpMenuActions::links()
{
    QFETCH(int, host);
    QFETCH(QByteArray, xml);
    QFETCH(QString, entry);
    QFETCH(QString, opened);
    ApplicationFolder folder;
    if (!xml.isEmpty())
        folder.writeCustomization(xml);
    ClientIdentity identity;

    GuiLib::HelpMenuActions help(host, "deDE", nullptr);
    // The fetched variable named entry hides the helper function, hence the global scope
    // qualifier.
    QAction* action = ::entry(&help, entry);
    QVERIFY(action);
    // An entry without a link tells so.
    GuiTest::ModalDialogDriver driver;
    QString warning;
    // The driver is armed only for rows that expect a warning, and before the trigger, which
    // blocks until the box is closed.
    if (opened.isEmpty())
        driver.onNextModal(readWarning(warning));
    action->trigger();
    // The opener is handed the link's text as QUrl writes it.
    QCOMPARE(m_opener.targets, opened.isEmpty() ? QStringList() : QStringList {QUrl(opened).toString()});
    GUITEST_VERIFY_DRIVER(driver);
    // For rows with an address the string must still be empty, meaning no warning was read.
    QCOMPARE(warning, opened.isEmpty() ? QStringLiteral("There is no address to open.") : QString());
}

void tst_HelpMenuActions::documents_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("opened"); // below the shared data folder; "%APP%/…" below the application folder

    // The German manuals lack home.htm, so the lookup has to go on to the English folder.
    QTest::newRow("help from the fallback language") << QByteArray() << "&Torvex help (html)"
                                                     << "Korvane/TorvexClient/10/enUS/Docs/home.htm";
    // This file exists in both languages, and the German one must win.
    QTest::newRow("read me in the interface language") << QByteArray() << "&Read me (PDF)"
                                                       << "Korvane/TorvexClient/10/deDE/Docs/Torvex Read Me.pdf";
    // The file name itself contains the language given to the menu's constructor, here "deDE".
    QTest::newRow("licence named with the menu's language")
        << QByteArray() << "&License agreement (PDF)"
        << "Korvane/TorvexClient/10/deDE/Docs/Korvane Software License (deDE).pdf";
    // The customization's path is relative to the application folder. As Name renames the entry,
    // the test must look it up as "Partner help".
    QTest::newRow("branding document")
        << customization("<HelpProductHelp Name=\"Partner help\">Customization/Docs/partner.htm</HelpProductHelp>")
        << "Partner help" << "%APP%/Customization/Docs/partner.htm";
}

void tst_HelpMenuActions::documents()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, entry);
    QFETCH(QString, opened);
    ApplicationFolder folder;
    folder.write("Customization/Docs/partner.htm", "<p>partner</p>");
    if (!xml.isEmpty())
        folder.writeCustomization(xml);
    ClientIdentity identity;
    QVERIFY(GTCTorvexBranding::instance()->isValid());

    GuiLib::HelpMenuActions help(3, "deDE", nullptr);
    ::entry(&help, entry)->trigger();
    // The expected path uses the canonical folder, with symbolic links resolved, because the
    // system's temporary folder can itself be reached through a link.
    const QString shared = QDir(m_machine.filePath("share")).canonicalPath() + '/';
    // replace() changes the fetched string in place and returns it.
    // "%APP%/Customization/Docs/partner.htm" becomes a path in the application folder, while other
    // rows are put below the shared folder.
    const QString expected = opened.startsWith("%APP%") ? opened.replace("%APP%", folder.path()) : shared + opened;
    QCOMPARE(m_opener.targets, QStringList {QDir::toNativeSeparators(expected)});
}

void tst_HelpMenuActions::entriesThatOpenNothingSaySo_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("warning"); // "%SHARE%": the shared data folder

    // Both prefixes end in a line break, so the address or path that could not be opened stands on
    // a line of its own.
    const QString noBrowser = QStringLiteral("No web browser on this computer could open the page:\n");
    const QString noProgram = QStringLiteral("No program on this computer could open the file:\n");
    const QString docs = QStringLiteral("%SHARE%/Korvane/TorvexClient/10/");
    QTest::newRow("help page") << "deDE" << false << "&Torvex help (html)" << noProgram + docs + "enUS/Docs/home.htm";
    QTest::newRow("read me") << "deDE" << false << "&Read me (PDF)" << noProgram + docs + "deDE/Docs/Torvex Read Me.pdf";
    QTest::newRow("licence") << "deDE" << false << "&License agreement (PDF)"
                             << noProgram + docs + "deDE/Docs/Korvane Software License (deDE).pdf";
    // Two languages meet here: the file name follows the menu's "frFR", but the folders searched
    // are those of the interface language, deDE, and then enUS. The desktop would open files in
    // this row, so the warning can only come from the missing document.
    QTest::newRow("licence not installed")
        << "frFR" << true << "&License agreement (PDF)"
        << "The document \"Korvane Software License (frFR).pdf\" is not installed on this computer. It was looked "
           "for in:\n" + docs + "deDE/Docs\n" + docs + "enUS/Docs";
    QTest::newRow("online documentation") << "deDE" << false << "&Online documentation"
                                          << noBrowser + "https://www.korvane.example/manuals.php?id=4707";
    QTest::newRow("knowledge base") << "deDE" << false << "&Knowledge base"
                                    << noBrowser + "https://www.korvane.example/kboverview.php?id=4707";
    QTest::newRow("support") << "deDE" << false << "Get su&pport"
                             << noBrowser + "https://www.korvane.example/contentpage.php?id=901";
    QTest::newRow("updates") << "deDE" << false << "Check for &updates"
                             << noBrowser + "https://www.korvane.example/downloadCL.php";
    QTest::newRow("home page") << "deDE" << false << "&Korvane home page" << noBrowser + "https://www.korvane.example/";
}

void tst_HelpMenuActions::entriesThatOpenNothingSaySo()
{
    QFETCH(QString, language);
    QFETCH(bool, desktopOpens);
    QFETCH(QString, entry);
    QFETCH(QString, warning);
    ApplicationFolder folder;
    ClientIdentity identity;
    // Has to follow init, which sets opens to true before each row.
    m_opener.opens = desktopOpens;

    // The menu of a window, as the client has it.
    QWidget window;
    GuiLib::HelpMenuActions help(3, language, &window);
    GuiTest::ModalDialogDriver driver;
    QString shown;
    QWidget* boxParent = nullptr;
    // The parent is read before readWarning closes the box. Afterwards the pointer is only
    // compared with the window's address.
    driver.onNextModal([&](QWidget* modal) {
        boxParent = modal->parentWidget();
        readWarning(shown)(modal);
    });
    ::entry(&help, entry)->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    const QString share = QDir(m_machine.filePath("share")).canonicalPath();
    // All occurrences are replaced, which the row for the missing licence needs, since it names
    // two folders.
    QCOMPARE(shown, QDir::toNativeSeparators(warning.replace("%SHARE%", share)));
    // The box must belong to the window given to the menu, not to the menu itself, so that it is
    // modal to the window the user works in.
    QCOMPARE(boxParent, &window);
}

void tst_HelpMenuActions::packInstallerThatIsNotThereIsNamed()
{
    QTemporaryDir machine;
    const QByteArray previous = qgetenv("TORVEX_PROGRAM_FILES");
    // An empty folder stands in for the program files, so there is no Korvane/Kitwrangler below
    // it.
    qputenv("TORVEX_PROGRAM_FILES", machine.path().toUtf8());
    ApplicationFolder folder;
    ClientIdentity identity;
    GuiLib::HelpMenuActions help(3, "deDE", nullptr);
    GuiTest::ModalDialogDriver driver;
    QString shown;
    driver.onNextModal(readWarning(shown));
    entry(&help, "Mana&ge languages...")->trigger();
    // Restored before the checks, since a failing check returns at once and would leave later
    // tests with a path into a deleted temporary folder.
    qputenv("TORVEX_PROGRAM_FILES", previous);
    GUITEST_VERIFY_DRIVER(driver);
    // The message names the folder where the installer belongs, not the program file.
    QCOMPARE(shown, "The pack installer is not installed on this computer. It belongs in:\n"
                        + QDir::toNativeSeparators(machine.filePath("Korvane/Kitwrangler")));
}

void tst_HelpMenuActions::packInstallerGetsItsArguments_data()
{
    QTest::addColumn<int>("majorVersion");
    QTest::addColumn<QString>("appVersion");
    QTest::newRow("10") << 10 << "--appversion=10";
    // The version is padded to two digits: 9 becomes "09", while 10 stays as it is.
    QTest::newRow("9") << 9 << "--appversion=09";
}

void tst_HelpMenuActions::packInstallerGetsItsArguments()
{
    QFETCH(int, majorVersion);
    QFETCH(QString, appVersion);
    // A stand-in pack installer that writes its arguments, one a line, and then renames the file
    // into place so the test never reads half of it.
    const QString folder = m_machine.filePath("Programs/Korvane/Kitwrangler");
    const QString arguments = folder + "/arguments.txt";
    // The row before leaves its file in the same folder. Without the removal, the wait below would
    // end at once on the old arguments.
    QFile::remove(arguments);
    writeProgram(folder + "/Kitwrangler",
                 "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments.part\" && "
                 "mv \"$(dirname \"$0\")/arguments.part\" \"$(dirname \"$0\")/arguments.txt\"\n");

    ApplicationFolder application;
    ClientIdentity identity(majorVersion);
    GuiLib::HelpMenuActions help(3, "deDE", nullptr);
    entry(&help, "Mana&ge languages...")->trigger();

    // The installer runs as a process of its own and may write its file after trigger() has
    // returned, so the test polls for it.
    QTRY_VERIFY(QFile::exists(arguments));
    QFile written(arguments);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The script ends each argument with a line break, and SkipEmptyParts drops the empty piece
    // after the last one. The order of the arguments is compared as well.
    QCOMPARE(QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts),
             QStringList({"--app=TorvexClient", appVersion, "--lang=deDE", "--showonly=Language"}));
}

void tst_HelpMenuActions::packInstallerNeedsBothFolders_data()
{
    QTest::addColumn<QString>("programFiles"); // below the test's folder
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("starts");
    // The test creates folders only, never a program file, so a command is expected as soon as
    // both folder levels exist.
    QTest::newRow("both folders") << "Machine" << QStringList {"Korvane/Kitwrangler"} << true;
    QTest::newRow("no Kitwrangler folder") << "Machine" << QStringList {"Korvane/Other"} << false;
    QTest::newRow("no Korvane folder") << "Machine" << QStringList {"Kitwrangler"} << false;
}

void tst_HelpMenuActions::packInstallerNeedsBothFolders()
{
    QFETCH(QString, programFiles);
    QFETCH(QStringList, folders);
    QFETCH(bool, starts);
    // A new folder for each row keeps the directories of one row from satisfying the next.
    QTemporaryDir machine;
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(machine.filePath(programFiles + '/' + folder)));
    const QByteArray previous = qgetenv("TORVEX_PROGRAM_FILES");
    qputenv("TORVEX_PROGRAM_FILES", machine.filePath(programFiles).toUtf8());
    ApplicationFolder application;
    ClientIdentity identity;

    // Called directly, without a menu, so nothing is started. Host 0 is expected to give
    // "--app=Orbanex", where the menu of host 3 gave "--app=TorvexClient".
    const GuiLib::PackInstallerCommand command = GuiLib::packInstallerCommand(0, "enUS", "Configurator");
    qputenv("TORVEX_PROGRAM_FILES", previous);
    // An empty program is how the function reports that there is nothing to start. The arguments
    // are checked only when there is one.
    QCOMPARE(!command.program.isEmpty(), starts);
    if (starts) {
        QCOMPARE(command.program, machine.filePath(programFiles + "/Korvane/Kitwrangler/Kitwrangler"));
        QCOMPARE(command.arguments,
                 QStringList({"--app=Orbanex", "--appversion=10", "--lang=enUS", "--showonly=Configurator"}));
    }
}

// Creates the QApplication before the test object runs, which the menus, windows and message boxes
// in these tests need.
QTEST_MAIN(tst_HelpMenuActions)
#include "tst_HelpMenuActions.moc"
