// libFuzzer entry point: arbitrary bytes as every document the pack installer reads from a download,
// a pack archive or an installed store: a manifest and a file list (as files and inside a pack), a
// pack list, an application manifest and an application list. Nothing may crash; bytes past the
// bounds of outside XML give no data in any of them.
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Kitwrangler/Packs/ApplicationManifest.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "tests/FuzzSupport/FuzzCheck.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

namespace {

bool pastBounds(const QByteArray& bytes)
{
    QDomDocument document;
    QString error;
    GXmlBounds::setBoundedContent(document, bytes, &error);
    return error == GXmlBounds::tooDeepMessage() || error == GXmlBounds::tooManyAttributesMessage()
        || error == GXmlBounds::declaresEntitiesMessage();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool refused = pastBounds(bytes);
    QTemporaryDir folder;
    fuzzCheck(folder.isValid(), "no scratch folder");

    const QString path = folder.filePath(QStringLiteral("document.xml"));
    QFile file(path);
    fuzzCheck(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "document not written");
    file.close();
    const bool manifest = !Korvane::ReadPackInfoFile(path).IsNull();
    const bool packList = !Korvane::ReadPackInfoList(path).isEmpty();
    const bool fileList = !Korvane::ReadFileList(path).isEmpty();
    const bool application = !Korvane::ReadApplicationManifest(path).IsNull();
    const bool applicationList = !Korvane::ReadApplicationList(path).isEmpty();
    fuzzCheck(!refused || !(manifest || packList || fileList || application || applicationList),
        "a document file read past the bounds");

    using KitwranglerFixtures::ZipEntryBlueprint;
    const QString packPath = folder.filePath(QStringLiteral("document.zelpack"));
    const QByteArray manifestName = KitwranglerFixtures::ManifestEntryName(QStringLiteral("k")).toUtf8();
    const QByteArray fileListName = KitwranglerFixtures::FileListEntryName(QStringLiteral("k")).toUtf8();
    fuzzCheck(KitwranglerFixtures::WriteZip(packPath,
                  {ZipEntryBlueprint::file(manifestName, bytes), ZipEntryBlueprint::file(fileListName, bytes)}),
        "pack not written");
    Korvane::Pack pack(packPath);
    const bool packManifest = !pack.IsNull();
    const bool packFiles = !pack.FileList().isEmpty();
    fuzzCheck(!refused || !(packManifest || packFiles), "a pack's document read past the bounds");
    return 0;
}
