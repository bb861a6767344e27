// The installer's dialogs on a virtual X server: the installation dialog during a run, the error
// dialog, the box of a removal that cannot finish, the selection dialog, and dialogs kept in front
// of another program's window.
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"

#include "Foundation/TestSupport/FileSizeLimit.h"
#include "Kitwrangler/Install/PackInstallDialog.h"
#include "Kitwrangler/Install/PackInstallErrorDialog.h"
#include "Kitwrangler/Install/PackInstallSelectionDialog.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/NativeParent.h"
#include "Kitwrangler/Window/PackTree.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

using GuiTest::ModalDialogDriver;
using KitwranglerFixtures::PackBlueprint;

class tst_KitwranglerScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void installDialogDuringARun();
    void errorDialog();
    void removalThatCannotFinish();
    void selectionDialog();
    void groupedTreeWithASelectedCard();
    void dialogsInFrontOfANativeParent();

private:
    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
};

void tst_KitwranglerScreenshots::initTestCase()
{
    GuiTest::useFixedFont();
    Korvane::SetSettingsIdentity();
}

void tst_KitwranglerScreenshots::init()
{
    m_sandbox = std::make_unique<KitwranglerTests::InstallerSandbox>();
    QVERIFY(m_sandbox->isValid());
    Korvane::SetDefaultLanguage(QStringLiteral("deDE"));
}

void tst_KitwranglerScreenshots::installDialogDuringARun()
{
    Korvane::PackInstallDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Installing pack: Deutsch (Torvex Client 10)"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.InstallInit(40);
    dialog.InstallProgress(17,
        QStringLiteral("Korvane/TorvexClient/10/i18n/deDE/Strings/Help/Workflows/"
                       "TorvexClient_Workflow_Elements_de.qm"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("install-dialog"));
}

void tst_KitwranglerScreenshots::errorDialog()
{
    Korvane::PackInstallErrorDialog dialog(nullptr);
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* modal) {
        GUITEST_SCREENSHOT(modal, QStringLiteral("error-dialog"));
        ModalDialogDriver::clickButtonText(QStringLiteral("Skip"))(modal);
    });
    dialog.AskUser(QStringLiteral("Can't write /usr/share/Korvane/TorvexClient/10/i18n/deDE/Strings/"
                                  "TorvexClient_de.qm: there is no space left on the disk."));
    GUITEST_VERIFY_DRIVER(driver);
}

// The box that tells why a pack was not removed (the disk took no record of its journal).
void tst_KitwranglerScreenshots::removalThatCannotFinish()
{
    const PackBlueprint german = PackBlueprint::languagePack(QStringLiteral("de"), QStringLiteral("deDE"), 2)
                                     .withField(QStringLiteral("Name"), QStringLiteral("German texts"))
                                     .withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Client.qm"), "v2");
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), german));
    auto limit = std::make_unique<FoundationTest::FileSizeLimit>(0);
    if (!limit->active())
        QSKIP("This system cannot limit the size of a file.");
    Korvane::PackInstallDialog dialog;
    ModalDialogDriver driver;
    QString told;
    driver.onNextModal([&](QWidget* modal) {
        limit.reset();
        told = static_cast<QMessageBox*>(modal)->text();
        GUITEST_SCREENSHOT(modal, QStringLiteral("removal-failed"));
        ModalDialogDriver::clickButton(QMessageBox::Ok)(modal);
    });
    QVERIFY(!dialog.Remove(KitwranglerTests::InfoOf(german)));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(told.startsWith(QStringLiteral("Can't remove the pack 'German texts'. Can't write ")), qPrintable(told));
    QCOMPARE(Korvane::InstalledPacks().size(), 1);
}

void tst_KitwranglerScreenshots::selectionDialog()
{
    const QString icon = m_sandbox->path(QStringLiteral("icon.png"));
    QVERIFY(QImage(QStringLiteral(":/Images/img_Web.png")).save(icon, "PNG"));
    PackBlueprint german = PackBlueprint::languagePack(QStringLiteral("de"), QStringLiteral("deDE"), 3);
    german.withField(QStringLiteral("Name"), QStringLiteral("German texts"))
        .withField(
            QStringLiteral("Description"), QStringLiteral("Menus, dialogs and messages of Torvex Client in German."))
        .withField(QStringLiteral("Compatibility"), QStringLiteral("Torvex Client 10 and later"));
    PackBlueprint french = PackBlueprint::languagePack(QStringLiteral("fr"), QStringLiteral("frFR"), 1);
    french.withField(QStringLiteral("Name"), QStringLiteral("French texts"));
    PackBlueprint layout = PackBlueprint::languagePack(QStringLiteral("layout"), QString(), 2);
    layout.withField(QStringLiteral("UniqueID"), QStringLiteral("layout"))
        .withField(QStringLiteral("Name"), QStringLiteral("Layout tools <beta>"))
        .withField(QStringLiteral("Type"), QStringLiteral("Configurator"))
        .withField(QStringLiteral("Required"), QStringLiteral("true"))
        .withField(
            QStringLiteral("Description"), QStringLiteral("Imposition & layout configurators for the flow designer."))
        .withField(QStringLiteral("IconInstalledFile"), QStringLiteral("Icons/layout.png"))
        .withFile(QStringLiteral("Korvane/Icons/layout.png"), KitwranglerTests::ReadAll(icon));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(
        m_sandbox->common(), PackBlueprint::languagePack(QStringLiteral("de"), QStringLiteral("deDE"), 2)));

    Korvane::PackInstallSelectionDialog dialog(
        {m_sandbox->pack(QStringLiteral("de.zelpack"), german), m_sandbox->pack(QStringLiteral("fr.zelpack"), french),
            m_sandbox->pack(QStringLiteral("layout.zelpack"), layout)},
        {}, {});
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("selection-dialog"));
}

void tst_KitwranglerScreenshots::groupedTreeWithASelectedCard()
{
    const KitwranglerFixtures::ApplicationBlueprint client{QStringLiteral("Torvex Client 10"),
        QStringLiteral("TorvexClient"), QStringLiteral("10"), QStringLiteral("0"),
        {{QStringLiteral("TorvexClient"), QStringLiteral("09")}}};
    QDomDocument document;
    document.setContent(client.xml());
    Korvane::ApplicationManifest application;
    application.Read(document.documentElement());
    const QVector<Korvane::ApplicationManifest> applications = {application};

    Korvane::PackTree tree(false, true);
    tree.resize(520, 300);
    tree.BeginUpdate(applications);
    for (const char* language : {"deDE", "frFR"}) {
        Korvane::PackInfo pack
            = KitwranglerTests::InfoOf(PackBlueprint::languagePack(QStringLiteral("k"), QString::fromLatin1(language), 2));
        pack.description = QStringLiteral("Menus, dialogs and messages.");
        tree.AddPack(
            pack, {}, QByteArray(language) == "deDE" ? 0 : 3, QString(), applications, applications, false, false);
    }
    tree.EndUpdate();
    tree.TreeWidget()->topLevelItem(0)->child(0)->child(0)->setSelected(true);
    GUITEST_SCREENSHOT(&tree, QStringLiteral("grouped-tree"));
}

void tst_KitwranglerScreenshots::dialogsInFrontOfANativeParent()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.setGeometry(100, 60, 700, 420);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    Korvane::CurrentRunOptions().parentWindowHandle = other.winId();

    Korvane::PackInstallDialog install;
    QVERIFY(install.windowHandle());
    QVERIFY(install.windowHandle()->transientParent());
    QCOMPARE(install.windowHandle()->transientParent()->winId(), other.winId());
    QCOMPARE(install.windowModality(), Qt::ApplicationModal);
    const QPoint origin = Korvane::NativeParentBoxOrigin(other.geometry(), other.screen()->geometry());
    QCOMPARE(origin, QPoint(300, 120));
    QCOMPARE(install.pos(), origin);

    Korvane::PackInstallSelectionDialog selection({}, {}, {});
    QCOMPARE(selection.windowModality(), Qt::ApplicationModal);
    QCOMPARE(selection.pos(), origin);
    QCOMPARE(selection.size(), QSize(500, 300)); // the box, widened to the minimum size
}

QTEST_MAIN(tst_KitwranglerScreenshots)
#include "tst_KitwranglerScreenshots.moc"
