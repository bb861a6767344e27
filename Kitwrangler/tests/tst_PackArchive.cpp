// Pack files: the manifest and its reading rules, identity, icon and file list, multi-packs.
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Zip/ZipArchive.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using KitwranglerFixtures::PackBlueprint;
using KitwranglerFixtures::ZipEntryBlueprint;
using Damage = KitwranglerFixtures::ZipEntryBlueprint::Damage;
using Korvane::Pack;
using Korvane::PackInfo;


namespace {

QByteArray manifest(const QByteArray& children)
{
    return "<?xml version=\"1.0\"?><Manifest>" + children + "</Manifest>";
}

PackInfo fromXml(const QByteArray& xml)
{
    QDomDocument document;
    document.setContent(xml);
    PackInfo info;
    info.ReadManifest(document.documentElement());
    return info;
}

PackInfo identity(const QString& id, const QString& target, const QString& version, const QString& type,
    const QString& language)
{
    PackInfo info;
    info.uniqueId = id;
    info.target = target;
    info.targetVersion = version;
    info.type = type;
    info.language = language;
    return info;
}

} // namespace

class tst_PackArchive : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void manifestFields();
    void manifestReadingRules_data();
    void manifestReadingRules();
    void freshAndReadRecordsDiffer();
    void localizedTexts();
    void samePack_data();
    void samePack();

    void packFiles_data();
    void packFiles();
    void unreadableManifestSaysWhy_data();
    void unreadableManifestSaysWhy();
    void iconNameIsNotAPattern();
    void fileListAndDescriptionFiles();
    void multiPack_data();
    void multiPack();
    void allSameLanguage_data();
    void allSameLanguage();
    void damagedArchivesReadAsFarAsTheyGo_data();
    void damagedArchivesReadAsFarAsTheyGo();
    void zip64PacksAreRead_data();
    void zip64PacksAreRead();
    void multiPacksAndInnerPacksReadAlike_data();
    void multiPacksAndInnerPacksReadAlike();
    void multiPackBombWritesNothingLarge();

private:
    QString path(const QString& name) const { return m_scratch->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_scratch;
};

void tst_PackArchive::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
}

void tst_PackArchive::manifestFields()
{
    const PackInfo info = fromXml(manifest(
        "<ManifestVersion>1</ManifestVersion><UniqueID>id-1</UniqueID><Name>German</Name><Type>Language</Type>"
        "<PackVersion>7</PackVersion><Target>TorvexClient</Target><TargetVersion>09</TargetVersion>"
        "<Language>deDE</Language><Url>http://example.invalid/p.zelpack</Url><Description>Texts</Description>"
        "<LearnMoreURI>http://example.invalid/more</LearnMoreURI><IconURI>http://example.invalid/i.png</IconURI>"
        "<IconInstalledFile>Icons/de.png</IconInstalledFile><IconWidth>32</IconWidth><IconHeight>24</IconHeight>"
        "<Compatibility>All</Compatibility><Required>true</Required><Name>second name is ignored</Name>"
        "<Nested><Target>not direct</Target></Nested>"));
    QCOMPARE(info.manifestVersion, 1);
    QCOMPARE(info.uniqueId, QStringLiteral("id-1"));
    QCOMPARE(info.name, QStringLiteral("German"));
    QCOMPARE(info.type, QStringLiteral("Language"));
    QCOMPARE(info.packVersion, 7);
    QCOMPARE(info.target, QStringLiteral("TorvexClient"));
    QCOMPARE(info.targetVersion, QStringLiteral("09"));
    QCOMPARE(info.language, QStringLiteral("deDE"));
    QCOMPARE(info.url, QStringLiteral("http://example.invalid/p.zelpack"));
    QCOMPARE(info.description, QStringLiteral("Texts"));
    QCOMPARE(info.learnMoreUri, QStringLiteral("http://example.invalid/more"));
    QCOMPARE(info.iconUri, QStringLiteral("http://example.invalid/i.png"));
    QCOMPARE(info.iconInstalledFile, QStringLiteral("Icons/de.png"));
    QCOMPARE(info.iconWidth, 32);
    QCOMPARE(info.iconHeight, 24);
    QCOMPARE(info.compatibility, QStringLiteral("All"));
    QVERIFY(info.required);
    QVERIFY(!info.IsNull());
}

void tst_PackArchive::manifestReadingRules_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<bool>("null");
    QTest::addColumn<int>("manifestVersion");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("required");

    const QByteArray target("<Target>T</Target>");
    QTest::newRow("no target") << QByteArray("<Name>x</Name>") << true << 1 << "" << false;
    QTest::newRow("later format") << target + "<ManifestVersion>2</ManifestVersion>" << true << 2 << "" << false;
    QTest::newRow("empty version reads 0") << target + "<ManifestVersion></ManifestVersion>" << false << 0 << ""
                                           << false;
    QTest::newRow("text version reads 0") << target + "<ManifestVersion>one</ManifestVersion>" << false << 0 << ""
                                          << false;
    QTest::newRow("sub-type when no language") << target + "<SubType>frFR</SubType>" << false << 1 << "frFR" << false;
    QTest::newRow("empty language takes sub-type") << target + "<Language/><SubType>itIT</SubType>" << false << 1
                                                   << "itIT" << false;
    QTest::newRow("language wins") << target + "<Language>deDE</Language><SubType>frFR</SubType>" << false << 1
                                   << "deDE" << false;
    QTest::newRow("required 1") << target + "<Required>1</Required>" << false << 1 << "" << true;
    QTest::newRow("required True") << target + "<Required>True</Required>" << false << 1 << "" << false;
    QTest::newRow("required yes") << target + "<Required>yes</Required>" << false << 1 << "" << false;
}

void tst_PackArchive::manifestReadingRules()
{
    QFETCH(QByteArray, children);
    QFETCH(bool, null);
    QFETCH(int, manifestVersion);
    QFETCH(QString, language);
    QFETCH(bool, required);
    const PackInfo info = fromXml(manifest(children));
    QCOMPARE(info.IsNull(), null);
    QCOMPARE(info.manifestVersion, manifestVersion);
    QCOMPARE(info.language, language);
    QCOMPARE(info.required, required);
}

void tst_PackArchive::freshAndReadRecordsDiffer()
{
    const PackInfo fresh;
    QCOMPARE(fresh.manifestVersion, 1);
    QCOMPARE(fresh.packVersion, 1);
    QCOMPARE(fresh.iconWidth, -1);
    QCOMPARE(fresh.iconHeight, -1);
    QVERIFY(fresh.IsNull());
    const PackInfo read = fromXml(manifest("<Target>T</Target><PackVersion>seven</PackVersion>"));
    QCOMPARE(read.packVersion, 0);
    QCOMPARE(read.iconWidth, 0);
    QCOMPARE(read.iconHeight, 0);
}

void tst_PackArchive::localizedTexts()
{
    const PackInfo info = fromXml(manifest(
        "<Target>T</Target><LocalizedName language=\"deDE\">Deutsch</LocalizedName>"
        "<LocalizedName language=\"deDE\">Deutsch 2</LocalizedName><LocalizedName>no language</LocalizedName>"
        "<LocalizedDescription language=\"frFR\">Textes</LocalizedDescription>"
        "<LocalizedCompatibility language=\"itIT\">Tutti</LocalizedCompatibility>"));
    QString text = QStringLiteral("left over");
    QVERIFY(info.LocalizedName(QStringLiteral("deDE"), text));
    QCOMPARE(text, QStringLiteral("Deutsch 2"));
    QVERIFY(!info.LocalizedName(QStringLiteral("dede"), text));
    QCOMPARE(text, QString());
    QCOMPARE(info.localizedNames.size(), 1);
    QVERIFY(info.LocalizedDescription(QStringLiteral("frFR"), text));
    QCOMPARE(text, QStringLiteral("Textes"));
    QVERIFY(info.LocalizedCompatibility(QStringLiteral("itIT"), text));
    QCOMPARE(text, QStringLiteral("Tutti"));
    QVERIFY(!info.LocalizedCompatibility(QStringLiteral("frFR"), text));
}

void tst_PackArchive::samePack_data()
{
    QTest::addColumn<PackInfo>("first");
    QTest::addColumn<PackInfo>("second");
    QTest::addColumn<bool>("samePack");
    QTest::addColumn<bool>("sameTarget");
    const PackInfo german = identity("id-de", "TorvexClient", "09", "Language", "deDE");
    QTest::newRow("same ids") << german << identity("id-de", "Other", "1", "Configurator", "") << true << false;
    QTest::newRow("different ids, same fields") << german << identity("id-x", "TorvexClient", "09", "Language", "deDE")
                                                << false << true;
    QTest::newRow("one without id, same fields") << german << identity("", "TorvexClient", "09", "Language", "deDE")
                                                 << true << true;
    QTest::newRow("no ids, other language") << identity("", "TorvexClient", "09", "Language", "deDE")
                                            << identity("", "TorvexClient", "09", "Language", "frFR") << false << true;
    QTest::newRow("case matters") << identity("", "TorvexClient", "09", "Language", "deDE")
                                  << identity("", "torvexclient", "09", "Language", "deDE") << false << false;
}

void tst_PackArchive::samePack()
{
    QFETCH(PackInfo, first);
    QFETCH(PackInfo, second);
    QFETCH(bool, samePack);
    QFETCH(bool, sameTarget);
    QCOMPARE(first.IsSamePack(second), samePack);
    QCOMPARE(second.IsSamePack(first), samePack);
    QCOMPARE(first.IsSameTarget(second), sameTarget);
}

void tst_PackArchive::packFiles_data()
{
    using Entries = QVector<ZipEntryBlueprint>;
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("pack");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("error"); // the first logged at level 3, "%1" the pack file; empty: none

    const QByteArray good = manifest("<Target>TorvexClient</Target>");
    QTest::newRow("manifest in sub-folders") << Entries{ZipEntryBlueprint::file("Korvane/Packs/Installed/lang_de.man", good)}
                                             << true << "lang_de" << "";
    QTest::newRow("first manifest wins")
        << Entries{ZipEntryBlueprint::file("a/first.man", good), ZipEntryBlueprint::file("b/second.man", manifest(""))} << true
        << "first" << "";
    QTest::newRow("upper-case suffix is no manifest") << Entries{ZipEntryBlueprint::file("x/lang.MAN", good)} << false
                                                      << "" << "";
    QTest::newRow("no manifest") << Entries{ZipEntryBlueprint::file("readme.txt", "hello")} << false << "" << "";
    QTest::newRow("manifest without target") << Entries{ZipEntryBlueprint::file("x.man", manifest("<Name>n</Name>"))}
                                             << false << "x" << "";
    QTest::newRow("manifest that is not xml") << Entries{ZipEntryBlueprint::file("x.man", "not xml <")} << false << "x"
                                              << "";
    // A manifest is read whole or not at all: the pack is no pack then, and the log says why.
    const QString unreadable = QStringLiteral("%1 is not a pack: its manifest x.man cannot be read. %1 is probably corrupt.");
    for (const auto& [name, damage] : {std::pair{"manifest with a spoiled crc", Damage::Crc},
             std::pair{"manifest whose deflate stream ends early", Damage::EndsEarly}}) {
        ZipEntryBlueprint damaged = ZipEntryBlueprint::file("x.man", good);
        damaged.damage = damage;
        QTest::newRow(name) << Entries{damaged} << false << "" << unreadable;
    }
}

void tst_PackArchive::packFiles()
{
    QFETCH(QVector<ZipEntryBlueprint>, entries);
    QFETCH(bool, pack);
    QFETCH(QString, key);
    QFETCH(QString, error);
    QVERIFY(KitwranglerFixtures::WriteZip(path(QStringLiteral("p.zelpack")), entries));
    KitwranglerTests::LogCapture capture;
    Pack file(path(QStringLiteral("p.zelpack")));
    QCOMPARE(!file.IsNull(), pack);
    QCOMPARE(file.Key(), key);
    QCOMPARE(Korvane::IsPackFile(path(QStringLiteral("p.zelpack"))), pack);
    QCOMPARE(capture.messagesAt(3).value(0), error.isEmpty() ? QString() : error.arg(path(QStringLiteral("p.zelpack"))));
}

void tst_PackArchive::unreadableManifestSaysWhy_data()
{
    QTest::addColumn<KitwranglerFixtures::RawZipEntry>("stored");
    QTest::addColumn<QString>("why");
    QTest::newRow("BZip2") << KitwranglerFixtures::Bzip2Entry("x.man")
                           << "it is compressed with BZip2 (method 12), and only stored and deflated entries are read";
    QTest::newRow("AES") << KitwranglerFixtures::AesEntry("x.man", manifest("<Target>TorvexClient</Target>"))
                         << "it is encrypted with AES, and only stored and deflated entries without encryption are read";
}

// A manifest stored in a way this reader does not read makes no pack, and the log says which way.
void tst_PackArchive::unreadableManifestSaysWhy()
{
    QFETCH(KitwranglerFixtures::RawZipEntry, stored);
    QFETCH(QString, why);
    const QString file = path(QStringLiteral("p.zelpack"));
    QVERIFY(KitwranglerFixtures::WriteRawZip(file, {stored}));
    KitwranglerTests::LogCapture capture;
    QVERIFY(!Korvane::IsPackFile(file));
    QCOMPARE(capture.messagesAt(3),
        QStringList{QStringLiteral("%1 is not a pack: its manifest x.man cannot be read: %2.").arg(file, why)});
}

void tst_PackArchive::iconNameIsNotAPattern()
{
    PackBlueprint blueprint = PackBlueprint::languagePack(QStringLiteral("icons"), QStringLiteral("deDE"), 1);
    blueprint.manifest.append({QStringLiteral("IconInstalledFile"), QStringLiteral("Icons/(de).png")});
    // Read as a pattern, the first of these would match the icon's name.
    blueprint.withFile(QStringLiteral("Korvane/Icons/deXpng"), "wrong")
        .withFile(QStringLiteral("Korvane/Icons/(de).png"), "icon bytes");
    QVERIFY(KitwranglerFixtures::WritePack(path(QStringLiteral("icons.zelpack")), blueprint));

    Pack pack(path(QStringLiteral("icons.zelpack")));
    const QString icon = pack.IconFile();
    QVERIFY(icon.startsWith(Korvane::WorkFolder() + QLatin1Char('/')));
    QCOMPARE(KitwranglerTests::ReadAll(icon), QByteArray("icon bytes"));
    QCOMPARE(pack.Key(), QStringLiteral("icons"));
    QVERIFY(QFile::remove(icon));

    Pack plain(path(QStringLiteral("icons.zelpack")));
    plain.Info().iconInstalledFile.clear();
    QVERIFY(!plain.IconFile().isEmpty()); // the manifest is read again for the icon
}

void tst_PackArchive::fileListAndDescriptionFiles()
{
    PackBlueprint blueprint = PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 3);
    blueprint.withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client_de.qm"), "qm")
        .withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Common_de.qm"), "qm");
    QVERIFY(KitwranglerFixtures::WritePack(path(QStringLiteral("de.zelpack")), blueprint));
    Pack pack(path(QStringLiteral("de.zelpack")));
    QCOMPARE(pack.FileList(), blueprint.fileNames());
    QCOMPARE(pack.Info().packVersion, 3);

    QVERIFY(KitwranglerTests::WriteFile(path(QStringLiteral("list.lst")),
        "<FileList><File>a/b.txt</File><Folder><File>c.txt</File></Folder><File>a/b.txt</File></FileList>"));
    QCOMPARE(Korvane::ReadFileList(path(QStringLiteral("list.lst"))), (QStringList{"a/b.txt", "c.txt", "a/b.txt"}));
    QCOMPARE(Korvane::ReadFileList(path(QStringLiteral("missing.lst"))), QStringList{});

    QVERIFY(KitwranglerTests::WriteFile(path(QStringLiteral("packs.xml")),
        "<Packs><Group><Pack><Target>A</Target></Pack></Group><Pack><Target>B</Target></Pack></Packs>"));
    const QVector<PackInfo> list = Korvane::ReadPackInfoList(path(QStringLiteral("packs.xml")));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).target, QStringLiteral("A"));
    QCOMPARE(list.at(1).target, QStringLiteral("B"));

    const PackInfo unreadable = Korvane::ReadPackInfoFile(path(QStringLiteral("missing.man")));
    QCOMPARE(unreadable.packVersion, 1);
    QVERIFY(unreadable.IsNull());
}

void tst_PackArchive::multiPack_data()
{
    // "pack:<language>", "short pack:<language>" (its entry's deflate stream ends early), "broken" or "text"
    QTest::addColumn<QStringList>("inner");
    QTest::addColumn<QStringList>("languages");
    QTest::newRow("two packs") << QStringList{"pack:deDE", "pack:frFR"} << QStringList{"deDE", "frFR"};
    QTest::newRow("a pack and a text file") << QStringList{"text", "pack:itIT"} << QStringList{"itIT"};
    QTest::newRow("only broken entries") << QStringList{"broken", "text"} << QStringList{};
    QTest::newRow("a pack ending early and a pack") << QStringList{"short pack:deDE", "pack:frFR"} << QStringList{"frFR"};
}

void tst_PackArchive::multiPack()
{
    QFETCH(QStringList, inner);
    QFETCH(QStringList, languages);
    const QString multi = path(QStringLiteral("all.zelmpack"));
    QStringList files;
    QVector<ZipEntryBlueprint> entries;
    QStringList errors;
    for (const QString& kind : inner) {
        const QString name = QStringLiteral("inner-%1.zelpack").arg(files.size());
        const QString file = path(name);
        const bool endsEarly = kind.startsWith(QLatin1String("short "));
        const QString packKind = endsEarly ? kind.mid(6) : kind;
        if (packKind.startsWith(QLatin1String("pack:"))) {
            const QString language = packKind.mid(5);
            QVERIFY(KitwranglerFixtures::WritePack(file, PackBlueprint::languagePack(language, language, 1)));
        } else {
            QVERIFY(KitwranglerTests::WriteFile(file, kind == QLatin1String("text") ? "text" : "PK\x03\x04 broken"));
        }
        files.append(file);
        entries.append(ZipEntryBlueprint::file(name.toUtf8(), KitwranglerTests::ReadAll(file)));
        if (endsEarly) {
            entries.last().damage = ZipEntryBlueprint::Damage::EndsEarly;
            const qint64 size = QFileInfo(file).size();
            errors.append(QStringLiteral("The entry %1 of %2 ends after %3 of its %4 bytes. %2 is probably corrupt.")
                              .arg(name, multi, QString::number(size / 2), QString::number(size)));
        }
    }
    QVERIFY(KitwranglerFixtures::WriteZip(multi, entries));

    KitwranglerTests::LogCapture capture;
    QVector<Pack> packs{Pack(QStringLiteral("left over"))};
    Korvane::ExpandMultiPack(multi, packs);
    QStringList found;
    for (Pack& pack : packs) {
        found.append(pack.Info().language);
        QVERIFY(pack.Path().startsWith(Korvane::WorkFolder() + QLatin1Char('/')));
    }
    QCOMPARE(found, languages);
    // An inner pack that cannot be extracted is left out, and the log says why.
    QCOMPARE(capture.messagesAt(3), errors);
    QCOMPARE(Korvane::IsMultiPackFile(multi), !languages.isEmpty());
    QVERIFY(!Korvane::IsPackFile(multi));
    // Expansion wrote nothing beside the inner files and the multi-pack.
    QCOMPARE(KitwranglerTests::TreeOf(m_scratch->path()).size(), files.size() + 1);
}

namespace {

const QString kStrings = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/");

PackBlueprint germanPack(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), version)
        .withFile(kStrings + QStringLiteral("Client.qm"), "client")
        .withFile(kStrings + QStringLiteral("Tools.qm"), "tools");
}

// How a damaged archive is made from a pack.
enum Damaged { CountZip64Higher, Count16BitHigher, CountLower, ManifestTwice, FileTwice };

} // namespace

void tst_PackArchive::damagedArchivesReadAsFarAsTheyGo_data()
{
    QTest::addColumn<int>("damaged");
    QTest::addColumn<QString>("logged"); // %1: the archive
    const QString disagrees = QStringLiteral("%1 is damaged: its directory does not hold the entries its end record declares.");
    QTest::newRow("zip64 count of 0xFFFFFFFF") << int(CountZip64Higher) << disagrees;
    QTest::newRow("16-bit count of 65535") << int(Count16BitHigher) << disagrees;
    QTest::newRow("count lower than its entries") << int(CountLower) << disagrees;
    QTest::newRow("manifest twice") << int(ManifestTwice)
                                    << "%1 is damaged: it holds the entry Korvane/Packs/Installed/lang_de.man twice.";
    QTest::newRow("a file twice, in two cases") << int(FileTwice)
                                                << "%1 is damaged: it holds the entry " + kStrings.toLower()
            + "client.qm twice.";
}

// A damaged pack is read as its directory's records go, so that it is shown and asked about; its
// installation refuses it (tst_UnzipThread). A damaged multi-pack is not expanded, as an inner pack
// that cannot be read is not.
void tst_PackArchive::damagedArchivesReadAsFarAsTheyGo()
{
    QFETCH(int, damaged);
    QFETCH(QString, logged);
    PackBlueprint blueprint = germanPack(1);
    if (damaged == ManifestTwice)
        blueprint.withFile(KitwranglerFixtures::ManifestEntryName(QStringLiteral("lang_de")),
            KitwranglerFixtures::ManifestXml(germanPack(9).manifest));
    if (damaged == FileTwice)
        blueprint.withFile(kStrings.toLower() + QStringLiteral("client.qm"), "other");
    const QString plain = path(QStringLiteral("plain.zelpack"));
    QVERIFY(KitwranglerFixtures::WritePack(plain, blueprint));
    QByteArray bytes = KitwranglerTests::ReadAll(plain);
    if (damaged == CountZip64Higher || damaged == Count16BitHigher || damaged == CountLower) {
        const quint64 count = damaged == CountZip64Higher ? 0xffffffffu : damaged == Count16BitHigher ? 0xffffu : 5u;
        bytes = KitwranglerFixtures::DeclaringEntryCount(bytes, count, damaged == CountZip64Higher);
    }
    const QString crafted = path(QStringLiteral("crafted.zelpack"));
    QVERIFY(KitwranglerTests::WriteFile(crafted, bytes));

    KitwranglerTests::LogCapture capture;
    Pack pack(crafted);
    QCOMPARE(pack.Info().packVersion, 1); // the first manifest
    QCOMPARE(pack.FileList(), blueprint.fileNames());
    QCOMPARE(capture.messages(), QStringList{});
    QVERIFY(!Korvane::IsMultiPackFile(crafted));
    QCOMPARE(capture.messagesAt(3), QStringList{logged.arg(crafted)});
}

void tst_PackArchive::zip64PacksAreRead_data()
{
    QTest::addColumn<int>("form"); // a KitwranglerFixtures::Zip64Form
    QTest::newRow("zip64 records in the directory") << int(KitwranglerFixtures::Zip64Form::Directory);
    QTest::newRow("zip64 records in the local headers") << int(KitwranglerFixtures::Zip64Form::LocalHeaders);
    QTest::newRow("zip64 data descriptors") << int(KitwranglerFixtures::Zip64Form::DataDescriptors);
}

void tst_PackArchive::zip64PacksAreRead()
{
    QFETCH(int, form);
    const PackBlueprint blueprint = germanPack(3);
    const QString file = path(QStringLiteral("zip64.zelpack"));
    QVERIFY(KitwranglerFixtures::WriteZip64(
        file, KitwranglerFixtures::PackEntries(blueprint), KitwranglerFixtures::Zip64Form(form)));
    KitwranglerTests::LogCapture capture;
    QVERIFY(Korvane::IsPackFile(file));
    Pack pack(file);
    QCOMPARE(pack.Key(), QStringLiteral("lang_de"));
    QCOMPARE(pack.Info().packVersion, 3);
    QVERIFY(pack.HasFileList());
    QCOMPARE(pack.FileList(), blueprint.fileNames());
    QCOMPARE(capture.messages(), QStringList{});
}

void tst_PackArchive::multiPacksAndInnerPacksReadAlike_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<int>("damagedInner"); // the index of the inner pack whose directory is damaged, or -1
    QTest::addColumn<QString>("logged");   // by each expansion; %1: the multi-pack
    QTest::newRow("a zip64 multi-pack of zip64 packs") << "zip64" << QStringList{"deDE", "frFR"} << -1 << QString();
    // Read as any pack is, as far as its directory goes: its installation refuses it.
    QTest::newRow("an inner pack holding a name twice") << "twice" << QStringList{"deDE", "frFR"} << 0 << QString();
    // Expanded up to its count, it gave one pack.
    QTest::newRow("a multi-pack whose count is lower than its entries")
        << "count" << QStringList{} << -1
        << "%1 is damaged: its directory does not hold the entries its end record declares.";
}

void tst_PackArchive::multiPacksAndInnerPacksReadAlike()
{
    QFETCH(QString, shape);
    QFETCH(QStringList, languages);
    QFETCH(int, damagedInner);
    QFETCH(QString, logged);
    QVector<ZipEntryBlueprint> entries;
    for (const QString& language : {QStringLiteral("deDE"), QStringLiteral("frFR")}) {
        PackBlueprint blueprint = PackBlueprint::languagePack(language, language, 1)
                                      .withFile(QStringLiteral("Korvane/") + language + QStringLiteral(".qm"), "qm");
        if (shape == QLatin1String("twice") && language == QLatin1String("deDE"))
            blueprint.withFile(QStringLiteral("Korvane/") + language + QStringLiteral(".qm"), "again");
        const QString inner = path(language + QStringLiteral(".zelpack"));
        QVERIFY(shape == QLatin1String("zip64")
                ? KitwranglerFixtures::WriteZip64(inner, KitwranglerFixtures::PackEntries(blueprint),
                    KitwranglerFixtures::Zip64Form::DataDescriptors)
                : KitwranglerFixtures::WritePack(inner, blueprint));
        entries.append(ZipEntryBlueprint::file(QFileInfo(inner).fileName().toUtf8(), KitwranglerTests::ReadAll(inner)));
    }
    const QString multi = path(QStringLiteral("all.zelmpack"));
    if (shape == QLatin1String("zip64")) {
        QVERIFY(KitwranglerFixtures::WriteZip64(multi, entries, KitwranglerFixtures::Zip64Form::Directory));
    } else {
        QVERIFY(KitwranglerFixtures::WriteZip(multi, entries));
        if (shape == QLatin1String("count"))
            QVERIFY(KitwranglerTests::WriteFile(
                multi, KitwranglerFixtures::DeclaringEntryCount(KitwranglerTests::ReadAll(multi), 1, false)));
    }

    KitwranglerTests::LogCapture capture;
    QVector<Pack> packs;
    Korvane::ExpandMultiPack(multi, packs);
    QStringList found;
    for (int i = 0; i < packs.size(); ++i) {
        found.append(packs[i].Info().language);
        QCOMPARE(Korvane::ZipArchive(packs[i].Path()).WalkAllEntries(), i != damagedInner);
    }
    QCOMPARE(found, languages);
    QCOMPARE(Korvane::IsMultiPackFile(multi), !languages.isEmpty());
    QCOMPARE(capture.messagesAt(3), logged.isEmpty() ? QStringList{} : QStringList(2, logged.arg(multi)));
}

void tst_PackArchive::multiPackBombWritesNothingLarge()
{
    // A plain entry inflating to 256 MiB, and a pack-named one whose 16 MiB claim to be 100 bytes.
    const QString honest = path(QStringLiteral("honest.zip"));
    {
        KitwranglerFixtures::ZipWriter writer;
        QVERIFY(writer.open(honest));
        const QByteArray zeros(1024 * 1024, '\0');
        QVERIFY(writer.beginFile("zeros.bin"));
        for (int i = 0; i < 256; ++i)
            QVERIFY(writer.write(zeros.constData(), zeros.size()));
        QVERIFY(writer.endFile());
        QVERIFY(writer.beginFile("bomb.zelpack"));
        for (int i = 0; i < 16; ++i)
            QVERIFY(writer.write(zeros.constData(), zeros.size()));
        QVERIFY(writer.endFile());
        QVERIFY(writer.close());
    }
    const QString bomb = path(QStringLiteral("bomb.zelmpack"));
    QVERIFY(KitwranglerTests::WriteFile(
        bomb, KitwranglerFixtures::DeclaringEntrySize(KitwranglerTests::ReadAll(honest), "bomb.zelpack", 100)));
    QVERIFY(QFileInfo(bomb).size() < 1024 * 1024);

    QVector<Pack> packs;
    Korvane::ExpandMultiPack(bomb, packs);
    QVERIFY(packs.isEmpty());
    QVERIFY(!Korvane::IsMultiPackFile(bomb));
    QDirIterator written(Korvane::WorkFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString file = written.next();
        QVERIFY2(QFileInfo(file).size() < 1024 * 1024, qPrintable(file));
    }
}

void tst_PackArchive::allSameLanguage_data()
{
    QTest::addColumn<QStringList>("languages"); // one pack each; "-" a pack without language or sub-type
    QTest::addColumn<bool>("same");
    QTest::newRow("one pack") << QStringList{"deDE"} << true;
    QTest::newRow("all agree") << QStringList{"deDE", "deDE", "deDE"} << true;
    QTest::newRow("one differs") << QStringList{"deDE", "deDE", "frFR"} << false;
    QTest::newRow("first without language") << QStringList{"-", "-"} << false;
    QTest::newRow("empty list") << QStringList{} << false;
}

void tst_PackArchive::allSameLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(bool, same);
    QStringList files;
    for (const QString& language : languages) {
        PackBlueprint blueprint = PackBlueprint::languagePack(QStringLiteral("p"), language, 1);
        if (language == QLatin1String("-"))
            blueprint.manifest.removeIf([](const auto& field) { return field.first == QLatin1String("Language"); });
        files.append(path(QStringLiteral("p%1.zelpack").arg(files.size())));
        QVERIFY(KitwranglerFixtures::WritePack(files.last(), blueprint));
    }
    QCOMPARE(Korvane::AllSameLanguage(files), same);
}

QTEST_GUILESS_MAIN(tst_PackArchive)
#include "tst_PackArchive.moc"
