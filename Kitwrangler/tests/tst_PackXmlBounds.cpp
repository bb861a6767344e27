// The bounds on outside XML in the pack installer: every reader of a downloaded list, a pack's
// manifest and file list (in the archive and once installed) and an application manifest reads a
// document at the bound and refuses one past it as it refuses a malformed one, without a crash.
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Foundation/TestSupport/BoundaryXml.h"
#include "Kitwrangler/Packs/ApplicationManifest.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using FoundationTest::elementWithAttributes;
using FoundationTest::nestedElements;
using GXmlBounds::MaxXmlAttributes;
using GXmlBounds::MaxXmlDepth;

namespace {

QString writeFile(const QString& folder, const QByteArray& bytes)
{
    const QString path = folder + QStringLiteral("/document.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString writePack(const QString& folder, const QString& entry, const QByteArray& bytes)
{
    const QString path = folder + QStringLiteral("/document.zelpack");
    using KitwranglerFixtures::ZipEntryBlueprint;
    if (!KitwranglerFixtures::WriteZip(path, {ZipEntryBlueprint::file(entry.toUtf8(), bytes)}))
        return QString();
    return path;
}

const QByteArray kPackFields = "<Target>TorvexClient</Target>";

QByteArray manifest(const QByteArray& prolog, const QByteArray& content)
{
    return prolog + "<Manifest>" + kPackFields + "<Extra>" + content + "</Extra></Manifest>";
}

QByteArray fileList(const QByteArray& prolog, const QByteArray& content)
{
    return prolog + "<FileList><File>a.txt</File><Extra>" + content + "</Extra></FileList>";
}

bool readPackManifest(const QString& folder, const QByteArray& prolog, const QByteArray& content)
{
    return !Korvane::Pack(writePack(folder, KitwranglerFixtures::ManifestEntryName(QStringLiteral("k")),
                                    manifest(prolog, content)))
                .IsNull();
}

bool readPackFileList(const QString& folder, const QByteArray& prolog, const QByteArray& content)
{
    Korvane::Pack pack(writePack(folder, KitwranglerFixtures::FileListEntryName(QStringLiteral("k")),
                                 fileList(prolog, content)));
    return pack.FileList().contains(QStringLiteral("a.txt"));
}

bool readManifestFile(const QString& folder, const QByteArray& prolog, const QByteArray& content)
{
    return !Korvane::ReadPackInfoFile(writeFile(folder, manifest(prolog, content))).IsNull();
}

bool readPackList(const QString& folder, const QByteArray& prolog, const QByteArray& content)
{
    const QByteArray list = prolog + "<Packs><Pack>" + kPackFields + "<Extra>" + content + "</Extra></Pack></Packs>";
    return !Korvane::ReadPackInfoList(writeFile(folder, list)).isEmpty();
}

bool readFileListFile(const QString& folder, const QByteArray& prolog, const QByteArray& content)
{
    return Korvane::ReadFileList(writeFile(folder, fileList(prolog, content))).contains(QStringLiteral("a.txt"));
}

bool readApplicationManifest(const QString& folder, const QByteArray& prolog, const QByteArray& content)
{
    const QByteArray application = prolog + "<Application><Name>n</Name><Extra>" + content + "</Extra></Application>";
    return !Korvane::ReadApplicationManifest(writeFile(folder, application)).IsNull();
}

bool readApplicationList(const QString& folder, const QByteArray& prolog, const QByteArray& content)
{
    const QByteArray list =
        prolog + "<Applications><Application><Name>n</Name><Extra>" + content + "</Extra></Application></Applications>";
    return !Korvane::ReadApplicationList(writeFile(folder, list)).isEmpty();
}

// A reader of one kind of document: writes the document (prolog, then the reader's own elements,
// levels of them, with content inside the innermost) to a file or pack below folder and reads it;
// true when it took the document.
struct PackXmlReader
{
    int levels;
    bool (*read)(const QString& folder, const QByteArray& prolog, const QByteArray& content);
};

// A document of nested entities, each referring to the one before ten times: a short text that
// would expand a thousandfold.
const QByteArray kEntityBomb = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>";

} // namespace

Q_DECLARE_METATYPE(PackXmlReader)

class tst_PackXmlBounds : public QObject
{
    Q_OBJECT

private slots:
    void readersRefuseWhatIsPastTheBounds_data();
    void readersRefuseWhatIsPastTheBounds();
};

void tst_PackXmlBounds::readersRefuseWhatIsPastTheBounds_data()
{
    QTest::addColumn<PackXmlReader>("reader");
    QTest::newRow("pack manifest") << PackXmlReader{2, readPackManifest};
    QTest::newRow("pack file list") << PackXmlReader{2, readPackFileList};
    QTest::newRow("installed manifest") << PackXmlReader{2, readManifestFile};
    QTest::newRow("downloaded pack list") << PackXmlReader{3, readPackList};
    QTest::newRow("installed file list") << PackXmlReader{2, readFileListFile};
    QTest::newRow("application manifest") << PackXmlReader{2, readApplicationManifest};
    QTest::newRow("downloaded application list") << PackXmlReader{3, readApplicationList};
}

void tst_PackXmlBounds::readersRefuseWhatIsPastTheBounds()
{
    QFETCH(PackXmlReader, reader);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const int levels = reader.levels;
    const auto read = [&](const QByteArray& prolog, const QString& content) {
        return reader.read(folder.path(), prolog, content.toUtf8());
    };
    QVERIFY(read({}, nestedElements(MaxXmlDepth - levels, QStringLiteral("x"))));
    QVERIFY(!read({}, nestedElements(MaxXmlDepth - levels + 1, QStringLiteral("x"))));
    QVERIFY(!read({}, nestedElements(100000)));
    QVERIFY(read({}, elementWithAttributes(MaxXmlAttributes)));
    QVERIFY(!read({}, elementWithAttributes(MaxXmlAttributes + 1)));
    QVERIFY(!read({}, elementWithAttributes(100000)));
    QVERIFY(!read("<!DOCTYPE r [<!ENTITY e \"x\">]>", QStringLiteral("&e;")));
    QVERIFY(!read(kEntityBomb, QStringLiteral("&c;&c;&c;")));
}

QTEST_GUILESS_MAIN(tst_PackXmlBounds)
#include "tst_PackXmlBounds.moc"
