// The pack catalogue: the installed-packs cache, web status, preselection, local files, and the
// pack and applications lists from a web server on 127.0.0.1.
#include "BoxAnswers.h"
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"
#include "PackTreeTestSupport.h"

#include "Kitwrangler/Catalogue/DownloadedFileCache.h"
#include "Kitwrangler/Catalogue/PackCatalog.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/PackStatus.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/KitwranglerFixtures/HttpFixture.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using GuiTest::ModalDialogDriver;
using KitwranglerFixtures::ApplicationBlueprint;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::InfoOf;
using KitwranglerTests::PackRows;
using KitwranglerTests::WriteFile;
using Korvane::PackCatalog;
using Korvane::PackInfo;
using Korvane::PackTree;

namespace {

// The error box shows once a download ended, which a loaded machine running the sanitizer build can
// delay past the driver's default wait; an action dropped by then would leave the box open for good.
constexpr int kBoxAfterDownloadMs = 60000;

PackBlueprint german(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), version);
}

QStringList displayNames(const QVector<Korvane::ApplicationManifest>& applications)
{
    QStringList names;
    for (const auto& application : applications)
        names.append(application.DisplayName());
    return names;
}

} // namespace

class tst_PackCatalog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void installedCacheFollowsTheFolderTime();
    void missingFolderMeansNothingInstalled();
    void firstManifestByNameDecides();
    void webStatus_data();
    void webStatus();
    void firstOfEqualOnlineVersionsWins();
    void isPreselected_data();
    void isPreselected();
    void loadLocalExpandsAMultiPackOnce();
    void loadLocalDisablesRequiredSinglePacks();
    void loadInstalledShowsTheWebStatus();
    void loadWebFailsThenSucceeds();
    void loadApplicationsMerges();
    void loadApplicationsFailure();

private:
    QTemporaryDir m_served;
    KitwranglerFixtures::HttpFixture m_http;
    std::unique_ptr<Korvane::DownloadedFileCache> m_cache;
    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
};

void tst_PackCatalog::initTestCase()
{
    Korvane::SetSettingsIdentity();
    QVERIFY(m_served.isValid());
    QVERIFY2(m_http.start(m_served.path()), qPrintable(m_http.errorString()));
    m_cache = std::make_unique<Korvane::DownloadedFileCache>();
}

void tst_PackCatalog::init()
{
    m_sandbox = std::make_unique<KitwranglerTests::InstallerSandbox>();
    QVERIFY(m_sandbox->isValid());
}

void tst_PackCatalog::installedCacheFollowsTheFolderTime()
{
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), german(2)));
    QCOMPARE(Korvane::InstalledPacks().size(), 1);
    QCOMPARE(Korvane::InstalledKey(InfoOf(german(9))), QStringLiteral("lang_de"));

    // A manifest added is seen at the next query: the folder's time moved on.
    QTest::qWait(20);
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(
        m_sandbox->common(), PackBlueprint::languagePack(QStringLiteral("lang_fr"), QStringLiteral("frFR"), 1)));
    QCOMPARE(Korvane::InstalledPacks().size(), 2);

    // Rewritten in place the folder keeps its time: seen only once the cache is invalidated.
    QVERIFY(WriteFile(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.man"),
        KitwranglerFixtures::ManifestXml(german(5).manifest)));
    QCOMPARE(Korvane::FindInstalled(InfoOf(german(1))).packVersion, 2);
    Korvane::InvalidateInstalled();
    QCOMPARE(Korvane::FindInstalled(InfoOf(german(1))).packVersion, 5);

    QTest::qWait(20);
    QVERIFY(QFile::remove(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_fr.man")));
    QCOMPARE(Korvane::InstalledPacks().size(), 1);
}

void tst_PackCatalog::missingFolderMeansNothingInstalled()
{
    const PackInfo pack = InfoOf(german(1));
    QVERIFY(Korvane::InstalledPacks().isEmpty());
    QVERIFY(Korvane::FindInstalled(pack).IsNull());
    QCOMPARE(Korvane::InstalledKey(pack), QString());
    QCOMPARE(Korvane::InstalledStatus(pack), int(Korvane::PackStatusMissing));

    // A folder that appears is read at once (a missing folder is looked at on every query).
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), german(1)));
    QCOMPARE(Korvane::InstalledStatus(pack), int(Korvane::PackStatusSame));
}

void tst_PackCatalog::firstManifestByNameDecides()
{
    PackBlueprint first = german(3);
    first.key = QStringLiteral("a_german");
    PackBlueprint second = german(7);
    second.key = QStringLiteral("b_german");
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), second));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), first));
    const PackInfo candidate = InfoOf(german(5));
    QCOMPARE(Korvane::InstalledKey(candidate), QStringLiteral("a_german"));
    QCOMPARE(Korvane::InstalledStatus(candidate), int(Korvane::PackStatusUpdate));
}

void tst_PackCatalog::webStatus_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("status");
    QTest::newRow("4: an update is online") << 4 << int(Korvane::PackStatusUpdate);
    QTest::newRow("5: the best online") << 5 << int(Korvane::PackStatusSame);
    QTest::newRow("6: newer than online") << 6 << int(Korvane::PackStatusOlder);
}

void tst_PackCatalog::webStatus()
{
    QFETCH(int, version);
    QFETCH(int, status);
    const QString list = m_sandbox->path(QStringLiteral("packs.xml"));
    QVERIFY(WriteFile(list,
        KitwranglerFixtures::PackListXml(
            {german(3), german(5), PackBlueprint::languagePack(QStringLiteral("fr"), QStringLiteral("frFR"), 9)})));
    PackCatalog catalog;
    QCOMPARE(catalog.WebStatus(InfoOf(german(version))), int(Korvane::PackStatusMissing));
    catalog.SetWebPacks(list);
    QCOMPARE(catalog.WebPacks().size(), 3);
    QCOMPARE(catalog.WebStatus(InfoOf(german(version))), status);
    QCOMPARE(catalog.Status(InfoOf(german(version)), false), status);
    QCOMPARE(catalog.Status(InfoOf(german(version)), true), int(Korvane::PackStatusMissing));
    QCOMPARE(catalog.WebStatus(InfoOf(PackBlueprint::languagePack(QStringLiteral("it"), QStringLiteral("itIT"), 1))),
        int(Korvane::PackStatusMissing));
}

void tst_PackCatalog::firstOfEqualOnlineVersionsWins()
{
    const QString list = m_sandbox->path(QStringLiteral("packs.xml"));
    QVERIFY(WriteFile(list,
        KitwranglerFixtures::PackListXml(
            {german(3), german(5).withField(QStringLiteral("Name"), QStringLiteral("first")),
                german(5).withField(QStringLiteral("Name"), QStringLiteral("second")), german(4)})));
    PackCatalog catalog;
    catalog.SetWebPacks(list);
    PackInfo best;
    QVERIFY(catalog.FindOnline(InfoOf(german(1)), best));
    QCOMPARE(best.name, QStringLiteral("first"));
    PackInfo untouched;
    untouched.name = QStringLiteral("untouched");
    QVERIFY(!catalog.FindOnline(InfoOf(PackBlueprint::languagePack("it", "itIT", 1)), untouched));
    QCOMPARE(untouched.name, QStringLiteral("untouched"));
}

void tst_PackCatalog::isPreselected_data()
{
    QTest::addColumn<QString>("userLanguage");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("installedVersion"); // 0: none; the pack is version 2
    QTest::addColumn<QStringList>("select");
    QTest::addColumn<QStringList>("deselect");
    QTest::addColumn<bool>("checked");

    const QString language = QStringLiteral("Language");
    const QStringList none;
    QTest::newRow("another language") << "" << language << "deDE" << 0 << none << none << false;
    QTest::newRow("the user's language") << "deDE" << language << "deDE" << 0 << none << none << true;
    QTest::newRow("enUS when none was chosen") << "" << language << "enUS" << 0 << none << none << true;
    QTest::newRow("not a language pack") << ""
                                         << "Configurator"
                                         << "" << 0 << none << none << true;
    QTest::newRow("newer installed") << "deDE" << language << "deDE" << 3 << none << none << false;
    QTest::newRow("equal installed") << "" << language << "deDE" << 2 << none << none << true;
    QTest::newRow("older installed") << "" << language << "deDE" << 1 << none << none << true;
    QTest::newRow("select matches the whole name")
        << "" << language << "deDE" << 0 << QStringList{"deDE_.*\\.zelpack"} << none << true;
    QTest::newRow("select naming the first letters")
        << "" << language << "deDE" << 0 << QStringList{"deDE"} << none << false;
    QTest::newRow("select is case-sensitive")
        << "" << language << "deDE" << 0 << QStringList{"dede_.*"} << none << false;
    QTest::newRow("invalid select ignored")
        << "" << language << "deDE" << 0 << QStringList{"deDE_(", ".*"} << none << true;
    QTest::newRow("deselect wins") << "deDE" << language << "deDE" << 0 << QStringList{".*"}
                                   << QStringList{"deDE_v2.zelpack"} << false;
    QTest::newRow("invalid deselect ignored") << "deDE" << language << "deDE" << 0 << none << QStringList{"["} << true;
}

void tst_PackCatalog::isPreselected()
{
    QFETCH(QString, userLanguage);
    QFETCH(QString, type);
    QFETCH(QString, language);
    QFETCH(int, installedVersion);
    QFETCH(QStringList, select);
    QFETCH(QStringList, deselect);
    QFETCH(bool, checked);
    Korvane::SetDefaultLanguage(userLanguage);
    PackBlueprint blueprint = PackBlueprint::languagePack(QStringLiteral("pack"), language, 2);
    blueprint.withField(QStringLiteral("Type"), type);
    if (installedVersion > 0) {
        PackBlueprint installed = blueprint;
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(),
            installed.withField(QStringLiteral("PackVersion"), QString::number(installedVersion))));
    }
    QCOMPARE(PackCatalog::IsPreselected(InfoOf(blueprint), QStringLiteral("deDE_v2.zelpack"), select, deselect), checked);
}

void tst_PackCatalog::loadLocalExpandsAMultiPackOnce()
{
    const QString germanFile = m_sandbox->pack(QStringLiteral("deDE.zelpack"), german(1));
    const QString frenchFile = m_sandbox->pack(
        QStringLiteral("frFR.zelpack"), PackBlueprint::languagePack(QStringLiteral("fr"), QStringLiteral("frFR"), 1));
    const QString multi = m_sandbox->path(QStringLiteral("all.zelmpack"));
    QVERIFY(KitwranglerFixtures::WriteMultiPack(multi, {germanFile, frenchFile}));
    QStringList inner;
    {
        PackCatalog catalog;
        PackTree tree(true, false);
        catalog.LoadLocal(tree, {multi, multi}, {}, {});
        QCOMPARE(PackRows(tree).size(), 4);
        catalog.MultiPackContents(multi, inner);
        QCOMPARE(inner.size(), 2);
        for (const QString& path : std::as_const(inner)) {
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
            QVERIFY(path.startsWith(Korvane::WorkFolder()));
        }
        // Read once: the multi-pack is not opened again.
        QVERIFY(QFile::remove(multi));
        catalog.LoadLocal(tree, {multi}, {}, {});
        QCOMPARE(PackRows(tree).size(), 6);
        QVector<QStringList> filePaths;
        const QVector<PackInfo> packs = tree.CheckedPacks(&filePaths);
        Q_UNUSED(packs);
        for (const QStringList& paths : std::as_const(filePaths))
            QVERIFY(inner.contains(paths.value(0)));
    }
    // The catalogue deletes what it extracted.
    for (const QString& path : std::as_const(inner))
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
}

void tst_PackCatalog::loadLocalDisablesRequiredSinglePacks()
{
    PackBlueprint required = PackBlueprint::languagePack(QStringLiteral("core"), QString(), 1);
    required.withField(QStringLiteral("Type"), QStringLiteral("Configurator"))
        .withField(QStringLiteral("Required"), QStringLiteral("true"));
    const QString single = m_sandbox->pack(QStringLiteral("core.zelpack"), required);
    const QString multi = m_sandbox->path(QStringLiteral("core.zelmpack"));
    QVERIFY(KitwranglerFixtures::WriteMultiPack(multi, {single}));
    const QString junk = m_sandbox->path(QStringLiteral("junk.zelpack"));
    QVERIFY(WriteFile(junk, "junk"));

    PackCatalog catalog;
    PackTree tree(true, false);
    catalog.LoadLocal(tree, {single, junk, multi}, {}, {});
    const QList<QTreeWidgetItem*> rows = PackRows(tree);
    QCOMPARE(rows.size(), 2);
    QStringList states;
    for (const QTreeWidgetItem* row : rows) {
        states.append(QStringLiteral("%1 %2").arg(row->data(0, PackTree::FilePathsRole).toStringList().value(0),
            row->isDisabled() ? QStringLiteral("disabled") : QStringLiteral("enabled")));
    }
    QVERIFY2(states.contains(single + QStringLiteral(" disabled")), qPrintable(states.join(", ")));
    QCOMPARE(states.filter(QStringLiteral(" enabled")).size(), 1);
}

void tst_PackCatalog::loadInstalledShowsTheWebStatus()
{
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), german(4)));
    const QString list = m_sandbox->path(QStringLiteral("packs.xml"));
    QVERIFY(WriteFile(list, KitwranglerFixtures::PackListXml({german(5)})));
    PackCatalog catalog;
    PackTree tree(false, true);
    tree.SetShowingInstalled(true);
    catalog.LoadInstalled(tree);
    catalog.SetWebPacks(list);
    catalog.LoadInstalled(tree);
    const QList<QTreeWidgetItem*> rows = PackRows(tree);
    QCOMPARE(rows.size(), 2);
    QStringList tips;
    for (QTreeWidgetItem* row : rows)
        tips.append(tree.TreeWidget()->itemWidget(row, 0)->toolTip());
    tips.sort();
    QCOMPARE(tips, (QStringList{"No version of this pack was found online.", "Older version 4 currently installed."}));
}

void tst_PackCatalog::loadWebFailsThenSucceeds()
{
    const QString address = m_http.url(QStringLiteral("/files/packs.xml"));
    PackCatalog catalog;
    PackTree tree(false, true);
    ModalDialogDriver driver(kBoxAfterDownloadMs);
    QList<KitwranglerTests::AskedBox> boxes;
    driver.onNextModal(KitwranglerTests::AnswerBox(QMessageBox::Ok, &boxes));
    QVERIFY(!catalog.LoadWeb(tree, address));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(!catalog.WebListLoaded());
    QVERIFY(PackRows(tree).isEmpty());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Korvane Kit Wrangler"));
    QCOMPARE(boxes.first().format, Qt::PlainText);
    QCOMPARE(boxes.first().text,
        QStringLiteral("Error occurred while getting the packs from Korvane Web site: HTTP 404 Not Found.\n"
                       "To retry retrieving a list of available packs from the Korvane web site, press the "
                       "'Retry' button below"));

    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), german(3)));
    const QString iconAddress = m_http.url(QStringLiteral("/files/icon.png"));
    QVERIFY(WriteFile(m_served.filePath(QStringLiteral("icon.png")), "not really a picture"));
    QVERIFY(WriteFile(m_served.filePath(QStringLiteral("packs.xml")),
        KitwranglerFixtures::PackListXml({german(5).withField(QStringLiteral("IconURI"), iconAddress),
            PackBlueprint::languagePack(QStringLiteral("fr"), QStringLiteral("frFR"), 1)})));
    QSignalSpy downloaded(m_cache.get(), &Korvane::DownloadedFileCache::FileDownloaded);
    QVERIFY(catalog.LoadWeb(tree, address));
    QVERIFY(catalog.WebListLoaded());
    QCOMPARE(catalog.WebPacks().size(), 2);
    QCOMPARE(PackRows(tree).size(), 2);
    QCOMPARE(tree.TreeWidget()->itemWidget(PackRows(tree).first(), 0)->toolTip(),
        QStringLiteral("Older version 3 currently installed."));

    // The icon comes in the background; until then the pack has none.
    QVERIFY(downloaded.wait(5000) || !downloaded.isEmpty());
    QCOMPARE(downloaded.last().first().toString(), iconAddress);
    QVERIFY(!catalog.WebIconPath(catalog.WebPacks().first()).isEmpty());
    QCOMPARE(catalog.WebIconPath(catalog.WebPacks().last()), QString());
}

void tst_PackCatalog::loadApplicationsMerges()
{
    const ApplicationBlueprint client{QStringLiteral("Installed client"), QStringLiteral("TorvexClient"),
        QStringLiteral("09"), QStringLiteral("1"), {{QStringLiteral("TorvexClient"), QStringLiteral("09")}}};
    QVERIFY(WriteFile(Korvane::InstalledApplicationsFolder() + QStringLiteral("/client.man"), client.xml()));
    ApplicationBlueprint listed = client;
    listed.displayName = QStringLiteral("Listed client");
    ApplicationBlueprint other = client;
    other.displayName = QStringLiteral("Client 10");
    other.major = QStringLiteral("10");
    QVERIFY(WriteFile(
        m_served.filePath(QStringLiteral("apps.xml")), KitwranglerFixtures::ApplicationListXml({listed, other})));

    PackCatalog catalog(m_http.url(QStringLiteral("/files/apps.xml")));
    QCOMPARE(displayNames(catalog.Applications()), (QStringList{"Installed client", "Client 10"}));
    QCOMPARE(displayNames(catalog.InstalledApplicationList()), QStringList{"Installed client"});
}

void tst_PackCatalog::loadApplicationsFailure()
{
    ModalDialogDriver driver(kBoxAfterDownloadMs);
    QList<KitwranglerTests::AskedBox> boxes;
    driver.onNextModal(KitwranglerTests::AnswerBox(QMessageBox::Ok, &boxes));
    PackCatalog catalog(m_http.url(QStringLiteral("/status/500")));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(catalog.Applications().isEmpty());
    QCOMPARE(boxes.size(), 1);
    const QString text = boxes.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Error occurred while getting the list of applications from Korvane Web "
                                            "site: HTTP 500")),
        qPrintable(text));
}

QTEST_MAIN(tst_PackCatalog)
#include "tst_PackCatalog.moc"
