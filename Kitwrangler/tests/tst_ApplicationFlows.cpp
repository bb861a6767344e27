// Removing and registering application versions: which packs go, which stay, and the manifests.
#include "BoxAnswers.h"
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Install/ApplicationFlows.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using GuiTest::ModalDialogDriver;
using KitwranglerFixtures::ApplicationBlueprint;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::AnswerBox;
using KitwranglerTests::AskedBox;
using Korvane::ApplicationManifest;

namespace {

ApplicationBlueprint client(
    const QString& major, const QString& minor, const QString& target = QStringLiteral("TorvexClient"))
{
    return {QStringLiteral("Client ") + major + QLatin1Char('.') + minor, QStringLiteral("TorvexClient"), major, minor,
        {{target, major}}};
}

ApplicationManifest manifestOf(const ApplicationBlueprint& blueprint)
{
    QDomDocument document;
    document.setContent(blueprint.xml());
    ApplicationManifest manifest;
    manifest.Read(document.documentElement());
    return manifest;
}

// A language pack for the target and target version.
PackBlueprint packFor(const QString& key, const QString& target, const QString& targetVersion, const QString& language)
{
    return PackBlueprint::languagePack(key, language, 1)
        .withField(QStringLiteral("UniqueID"), key)
        .withField(QStringLiteral("Target"), target)
        .withField(QStringLiteral("TargetVersion"), targetVersion)
        .withFile(QStringLiteral("Korvane/") + target + QLatin1Char('/') + key + QStringLiteral(".qm"), "texts");
}

QStringList installedKeys()
{
    QStringList keys;
    for (const Korvane::PackInfo& pack : Korvane::InstalledPacks())
        keys.append(pack.uniqueId);
    keys.sort();
    return keys;
}

QStringList installedManifests()
{
    return QDir(Korvane::InstalledApplicationsFolder()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class tst_ApplicationFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void isPackUsedElsewhere_data();
    void isPackUsedElsewhere();
    void uninstall_data();
    void uninstall();
    void cancelledUninstallStillDeletesTheManifest();
    void upgradeRemovesOlderVersions_data();
    void upgradeRemovesOlderVersions();
    void upgradeKeepsThePacksTheNewVersionUses();
    void unreadableUpgradeChangesNothing();

private:
    void installApplication(const QString& file, const ApplicationBlueprint& blueprint);

    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
};

void tst_ApplicationFlows::initTestCase()
{
    Korvane::SetSettingsIdentity();
}

void tst_ApplicationFlows::init()
{
    m_sandbox = std::make_unique<KitwranglerTests::InstallerSandbox>();
    QVERIFY(m_sandbox->isValid());
}

void tst_ApplicationFlows::installApplication(const QString& file, const ApplicationBlueprint& blueprint)
{
    QVERIFY(KitwranglerTests::WriteFile(Korvane::InstalledApplicationsFolder() + QLatin1Char('/') + file, blueprint.xml()));
}

void tst_ApplicationFlows::isPackUsedElsewhere_data()
{
    QTest::addColumn<QString>("otherTarget");
    QTest::addColumn<QString>("otherMinor");
    QTest::addColumn<bool>("used");
    QTest::newRow("another version uses the target") << "TorvexClient"
                                                     << "1" << true;
    QTest::newRow("only another target") << "Designer"
                                         << "1" << false;
    QTest::newRow("the same application twice") << "TorvexClient"
                                                << "0" << false;
}

void tst_ApplicationFlows::isPackUsedElsewhere()
{
    QFETCH(QString, otherTarget);
    QFETCH(QString, otherMinor);
    QFETCH(bool, used);
    const ApplicationManifest application = manifestOf(client(QStringLiteral("10"), QStringLiteral("0")));
    ApplicationBlueprint other = client(QStringLiteral("10"), otherMinor, otherTarget);
    const QVector<ApplicationManifest> installed = {application, manifestOf(other)};
    const Korvane::PackInfo pack = application.Packs().first();
    QCOMPARE(Korvane::IsPackUsedElsewhere(pack, application, installed), used);
}

void tst_ApplicationFlows::uninstall_data()
{
    QTest::addColumn<QString>("minor");
    QTest::addColumn<QStringList>("manifestsLeft");
    QTest::addColumn<QStringList>("packsLeft");
    // Every minor version of 10 goes, with the packs for TorvexClient 10 of every language.
    QTest::newRow("every minor version") << "" << QStringList{"client9.man"} << QStringList{"client9-de"};
    // 10.0 still uses the target, so its packs stay.
    QTest::newRow("one minor version") << "1" << QStringList{"client10-0.man", "client9.man"}
                                       << QStringList{"client10-de", "client10-fr", "client9-de"};
}

void tst_ApplicationFlows::uninstall()
{
    QFETCH(QString, minor);
    QFETCH(QStringList, manifestsLeft);
    QFETCH(QStringList, packsLeft);
    installApplication(QStringLiteral("client10-0.man"), client(QStringLiteral("10"), QStringLiteral("0")));
    installApplication(QStringLiteral("client10-1.man"), client(QStringLiteral("10"), QStringLiteral("1")));
    installApplication(QStringLiteral("client9.man"), client(QStringLiteral("9"), QStringLiteral("0")));
    for (const PackBlueprint& pack : {packFor("client10-de", "TorvexClient", "10", "deDE"),
             packFor("client10-fr", "TorvexClient", "10", "frFR"), packFor("client9-de", "TorvexClient", "9", "deDE")})
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), pack));

    ModalDialogDriver driver;
    QList<AskedBox> asked;
    if (minor.isEmpty())
        driver.onNextModal(AnswerBox(QMessageBox::Ok, &asked));
    Korvane::UninstallApplication(QStringLiteral("TorvexClient"), QStringLiteral("10"), minor);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(installedManifests(), manifestsLeft);
    QCOMPARE(installedKeys(), packsLeft);
    if (minor.isEmpty()) {
        // One question for both versions; a pack matched by target is named once per version.
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().text.startsWith(QStringLiteral("Do you want to permanently remove Korvane packs ")),
            qPrintable(asked.first().text));
        QVERIFY(!QFile::exists(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/client10-de.qm")));
    }
}

void tst_ApplicationFlows::cancelledUninstallStillDeletesTheManifest()
{
    installApplication(QStringLiteral("client10.man"), client(QStringLiteral("10"), QStringLiteral("0")));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(
        m_sandbox->common(), packFor("client10-de", "TorvexClient", "10", "deDE")));
    ModalDialogDriver driver;
    QList<AskedBox> asked;
    driver.onNextModal(AnswerBox(QMessageBox::Cancel, &asked));
    Korvane::UninstallApplication(QStringLiteral("TorvexClient"), QStringLiteral("10"), QString());
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(installedKeys(), QStringList{"client10-de"});
    QVERIFY(installedManifests().isEmpty());
}

void tst_ApplicationFlows::upgradeRemovesOlderVersions_data()
{
    QTest::addColumn<QString>("installedMajor");
    QTest::addColumn<QString>("installedMinor");
    QTest::addColumn<QString>("newMajor");
    QTest::addColumn<QString>("newMinor");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("packRemoved"); // the old version's pack, for its major version
    QTest::newRow("9 is not older than 10 (texts)") << "9"
                                                    << "0"
                                                    << "10"
                                                    << "0" << false << false;
    QTest::newRow("09 is older than 10") << "09"
                                         << "0"
                                         << "10"
                                         << "0" << true << true;
    QTest::newRow("older minor, pack still used") << "10"
                                                  << "0"
                                                  << "10"
                                                  << "1" << true << false;
    QTest::newRow("same version") << "10"
                                  << "1"
                                  << "10"
                                  << "1" << false << false;
    QTest::newRow("newer installed") << "11"
                                     << "0"
                                     << "10"
                                     << "0" << false << false;
}

void tst_ApplicationFlows::upgradeRemovesOlderVersions()
{
    QFETCH(QString, installedMajor);
    QFETCH(QString, installedMinor);
    QFETCH(QString, newMajor);
    QFETCH(QString, newMinor);
    QFETCH(bool, removed);
    QFETCH(bool, packRemoved);
    Korvane::CurrentRunOptions().silent = true;
    installApplication(QStringLiteral("old.man"), client(installedMajor, installedMinor));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(
        m_sandbox->common(), packFor("old-de", "TorvexClient", installedMajor, "deDE")));
    const QString upgrade = m_sandbox->path(QStringLiteral("new.man"));
    QVERIFY(KitwranglerTests::WriteFile(upgrade, client(newMajor, newMinor).xml()));

    Korvane::UpgradeTo(upgrade);
    QCOMPARE(installedManifests(), removed ? QStringList{"new.man"} : (QStringList{"new.man", "old.man"}));
    QCOMPARE(installedKeys(), packRemoved ? QStringList{} : QStringList{"old-de"});
    QCOMPARE(KitwranglerTests::ReadAll(Korvane::InstalledApplicationsFolder() + QStringLiteral("/new.man")),
        KitwranglerTests::ReadAll(upgrade));
}

void tst_ApplicationFlows::upgradeKeepsThePacksTheNewVersionUses()
{
    Korvane::CurrentRunOptions().silent = true;
    ApplicationBlueprint old = client(QStringLiteral("10"), QStringLiteral("0"));
    old.packs.append({QStringLiteral("Retired"), QStringLiteral("1")});
    installApplication(QStringLiteral("client.man"), old);
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(
        m_sandbox->common(), packFor("client-de", "TorvexClient", "10", "deDE")));
    QVERIFY(
        KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), packFor("retired-de", "Retired", "1", "deDE")));
    // The new version's manifest has the same file name: it replaces the old one in the store.
    const QString upgrade = m_sandbox->path(QStringLiteral("client.man"));
    QVERIFY(KitwranglerTests::WriteFile(upgrade, client(QStringLiteral("10"), QStringLiteral("1")).xml()));

    Korvane::UpgradeTo(upgrade);
    QCOMPARE(installedKeys(), QStringList{"client-de"});
    QCOMPARE(installedManifests(), QStringList{"client.man"});
    QCOMPARE(Korvane::InstalledApplications().first().Minor(), QStringLiteral("1"));

    // Registering the file that is already in the store changes nothing.
    Korvane::UpgradeTo(Korvane::InstalledApplicationsFolder() + QStringLiteral("/client.man"));
    QCOMPARE(installedManifests(), QStringList{"client.man"});
    QCOMPARE(installedKeys(), QStringList{"client-de"});
}

void tst_ApplicationFlows::unreadableUpgradeChangesNothing()
{
    installApplication(QStringLiteral("client.man"), client(QStringLiteral("10"), QStringLiteral("0")));
    const QString nameless = m_sandbox->path(QStringLiteral("nameless.man"));
    QVERIFY(KitwranglerTests::WriteFile(nameless, "<Application><Major>11</Major></Application>"));
    const QStringList before = KitwranglerTests::TreeOf(m_sandbox->common());
    ModalDialogDriver driver(300);
    Korvane::UpgradeTo(m_sandbox->path(QStringLiteral("missing.man")));
    Korvane::UpgradeTo(nameless);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(KitwranglerTests::TreeOf(m_sandbox->common()), before);
}

QTEST_MAIN(tst_ApplicationFlows)
#include "tst_ApplicationFlows.moc"
