// The installed-applications store, application manifests and lists, and the files an update leaves.
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Disk/CommonAppDataFolder.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Packs/ApplicationManifest.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::WriteFile;
using Korvane::ApplicationManifest;

namespace {

QByteArray application(const QByteArray& name, const QByteArray& major, const QByteArray& minor,
    const QByteArray& display, const QByteArray& packs = QByteArray())
{
    return "<Application><DisplayName>" + display + "</DisplayName><Name>" + name + "</Name><Major>" + major
        + "</Major><Minor>" + minor + "</Minor>" + packs + "</Application>";
}

ApplicationManifest manifestOf(const QByteArray& xml)
{
    QDomDocument document;
    document.setContent(xml);
    ApplicationManifest manifest;
    manifest.Read(document.documentElement());
    return manifest;
}

QStringList names(const QVector<ApplicationManifest>& manifests)
{
    QStringList result;
    for (const ApplicationManifest& manifest : manifests)
        result.append(manifest.DisplayName());
    return result;
}

} // namespace

class tst_InstalledStores : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void storesLieBelowTheCommonFolder();
    void manifestPacks_data();
    void manifestPacks();
    void installedApplications();
    void applicationList();
    void mergeKeepsTheFirstEntry();
    void applicationsUsingPack();
    void filesToRemoveAfterUpdate_data();
    void filesToRemoveAfterUpdate();
    void installedListThatDoesNotReadRemovesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
};

void tst_InstalledStores::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    KitwranglerTests::UseCommonAppDataFolder(m_scratch->filePath(QStringLiteral("common")));
}

void tst_InstalledStores::storesLieBelowTheCommonFolder()
{
    const QString common = m_scratch->filePath(QStringLiteral("common"));
    QCOMPARE(Korvane::CommonAppDataFolder(), common);
    QCOMPARE(Korvane::InstalledPacksFolder(), common + QStringLiteral("/Korvane/Packs/Installed"));
    QCOMPARE(Korvane::InstalledApplicationsFolder(), common + QStringLiteral("/Korvane/Applications/Installed"));
}

void tst_InstalledStores::manifestPacks_data()
{
    QTest::addColumn<QByteArray>("packs");
    QTest::addColumn<QStringList>("targets");
    QTest::newRow("packs element") << QByteArray("<Packs><Pack><Target>A</Target></Pack><Group><Pack><Target>B</Target>"
                                                 "</Pack></Group></Packs>")
                                   << QStringList{"A", "B"};
    QTest::newRow("packs directly below the root") << QByteArray("<Pack><Target>A</Target></Pack>") << QStringList{};
    QTest::newRow("only the first packs element") << QByteArray("<Packs><Pack><Target>A</Target></Pack></Packs>"
                                                                "<Packs><Pack><Target>B</Target></Pack></Packs>")
                                                  << QStringList{"A"};
}

void tst_InstalledStores::manifestPacks()
{
    QFETCH(QByteArray, packs);
    QFETCH(QStringList, targets);
    const ApplicationManifest manifest = manifestOf(application("TorvexClient", "09", "1", "Client", packs));
    QStringList read;
    for (const Korvane::PackInfo& pack : manifest.Packs())
        read.append(pack.target);
    QCOMPARE(read, targets);
    QCOMPARE(manifest.Name(), QStringLiteral("TorvexClient"));
    QCOMPARE(manifest.Major(), QStringLiteral("09"));
    QCOMPARE(manifest.Minor(), QStringLiteral("1"));
}

void tst_InstalledStores::installedApplications()
{
    const QString store = Korvane::InstalledApplicationsFolder();
    QVERIFY(Korvane::InstalledApplications().isEmpty());
    QVERIFY(WriteFile(store + QStringLiteral("/b.man"), application("Beta", "2", "0", "Beta 2")));
    QVERIFY(WriteFile(store + QStringLiteral("/a.man"), application("Alpha", "1", "0", "Alpha 1")));
    QVERIFY(WriteFile(store + QStringLiteral("/c.man"), application("", "3", "0", "No name")));
    QVERIFY(WriteFile(store + QStringLiteral("/d.txt"), application("Other", "1", "0", "Not a manifest")));
    QVERIFY(QDir().mkpath(store + QStringLiteral("/e.man")));

    QStringList paths;
    const QVector<ApplicationManifest> installed = Korvane::InstalledApplications(&paths);
    QCOMPARE(names(installed), (QStringList{"Alpha 1", "Beta 2"}));
    QCOMPARE(paths, (QStringList{store + QStringLiteral("/a.man"), store + QStringLiteral("/b.man")}));
}

void tst_InstalledStores::applicationList()
{
    const QString list = m_scratch->filePath(QStringLiteral("applications.xml"));
    QVERIFY(WriteFile(list, "<Applications>" + application("A", "1", "0", "First") + "<Group>"
            + application("B", "1", "0", "Second") + "</Group></Applications>"));
    QCOMPARE(names(Korvane::ReadApplicationList(list)), (QStringList{"First", "Second"}));
    QCOMPARE(Korvane::ReadApplicationList(m_scratch->filePath(QStringLiteral("missing.xml"))).size(), 0);
    QVERIFY(Korvane::ReadApplicationManifest(m_scratch->filePath(QStringLiteral("missing.man"))).IsNull());
}

void tst_InstalledStores::mergeKeepsTheFirstEntry()
{
    const QVector<ApplicationManifest> first{manifestOf(application("A", "1", "0", "A from first")),
        manifestOf(application("B", "1", "0", "B from first"))};
    const QVector<ApplicationManifest> second{manifestOf(application("A", "1", "0", "A from second")),
        manifestOf(application("A", "1", "1", "A 1.1 from second")), manifestOf(application("C", "1", "0", "C"))};
    QCOMPARE(names(Korvane::MergeApplications(first, second)),
        (QStringList{"A from first", "B from first", "A 1.1 from second", "C"}));
}

void tst_InstalledStores::applicationsUsingPack()
{
    const QVector<ApplicationManifest> applications{
        manifestOf(application("A", "1", "0", "uses it", "<Packs><Pack><Target>TorvexClient</Target><TargetVersion>09"
                                                         "</TargetVersion></Pack></Packs>")),
        manifestOf(application("B", "1", "0", "other version", "<Packs><Pack><Target>TorvexClient</Target>"
                                                               "<TargetVersion>10</TargetVersion></Pack></Packs>")),
        manifestOf(application("C", "1", "0", "no packs"))};
    Korvane::PackInfo pack;
    pack.target = QStringLiteral("TorvexClient");
    pack.targetVersion = QStringLiteral("09");
    pack.language = QStringLiteral("deDE");
    QCOMPARE(names(Korvane::ApplicationsUsingPack(applications, pack)), QStringList{"uses it"});
}

void tst_InstalledStores::filesToRemoveAfterUpdate_data()
{
    QTest::addColumn<QStringList>("installedFiles");
    QTest::addColumn<QString>("newKey");
    QTest::addColumn<QStringList>("newFiles");
    QTest::addColumn<QStringList>("removed");
    const QString old = QStringLiteral("Korvane/Packs/Installed/lang_de");
    QTest::newRow("fewer files") << QStringList{"Korvane/x/a.qm", "Korvane/x/b.qm", "Korvane/x/c.qm"} << "lang_de"
                                 << QStringList{"Korvane/x/b.qm"} << QStringList{"Korvane/x/a.qm", "Korvane/x/c.qm"};
    QTest::newRow("same files") << QStringList{"Korvane/x/a.qm"} << "lang_de" << QStringList{"Korvane/x/a.qm"}
                                << QStringList{};
    QTest::newRow("repeated paths all go") << QStringList{"Korvane/a", "Korvane/b", "Korvane/a"} << "lang_de"
                                           << QStringList{"Korvane/a"} << QStringList{"Korvane/b"};
    QTest::newRow("case matters") << QStringList{"Korvane/A.qm"} << "lang_de" << QStringList{"Korvane/a.qm"}
                                  << QStringList{"Korvane/A.qm"};
    QTest::newRow("key changed") << QStringList{"Korvane/x/a.qm"} << "language_de" << QStringList{"Korvane/x/a.qm"}
                                 << QStringList{old + ".lst", old + ".man"};
}

void tst_InstalledStores::filesToRemoveAfterUpdate()
{
    QFETCH(QStringList, installedFiles);
    QFETCH(QString, newKey);
    QFETCH(QStringList, newFiles);
    QFETCH(QStringList, removed);
    QVERIFY(WriteFile(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.lst"),
        KitwranglerFixtures::FileListXml(installedFiles)));
    PackBlueprint blueprint = PackBlueprint::languagePack(newKey, QStringLiteral("deDE"), 2);
    for (const QString& file : newFiles)
        blueprint.withFile(file, "new");
    const QString packPath = m_scratch->filePath(QStringLiteral("new.zelpack"));
    QVERIFY(KitwranglerFixtures::WritePack(packPath, blueprint));
    Korvane::Pack newPack(packPath);
    const Korvane::PackInfo installed = Korvane::ReadPackInfoFile(QString());
    QCOMPARE(Korvane::FilesToRemoveAfterUpdate(installed, QStringLiteral("lang_de"), newPack), removed);
}

// Which files the installed version has is not known when its list does not read: none of them is
// taken for one the update drops, and the log says that those stay.
void tst_InstalledStores::installedListThatDoesNotReadRemovesNothing()
{
    const QString list = Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.lst");
    QVERIFY(WriteFile(list, "<FileList><File>Korvane/x/a.qm</File><File>Korvane/x/b.qm"));
    const QString packPath = m_scratch->filePath(QStringLiteral("new.zelpack"));
    QVERIFY(KitwranglerFixtures::WritePack(packPath,
        PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 2).withFile(QStringLiteral("Korvane/x/c.qm"), "new")));
    Korvane::Pack newPack(packPath);
    Korvane::PackInfo installed;
    installed.name = QStringLiteral("deDE language");
    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::FilesToRemoveAfterUpdate(installed, QStringLiteral("lang_de"), newPack), QStringList{});
    QCOMPARE(capture.messagesAt(3),
        QStringList{QStringLiteral("The installed file list %1 cannot be read: files of the installed version 1 of "
                                   "'deDE language' that %2 no longer has stay.")
                        .arg(list, packPath)});
}

QTEST_GUILESS_MAIN(tst_InstalledStores)
#include "tst_InstalledStores.moc"
