// libFuzzer entry point: the names an SFTP server lists, and a folder to change to. The first line
// is the folder; each further line is a name, with its time text after a tab. A folder with CR, LF
// or NUL is refused (10111037) and changes nothing; any other becomes the normalised path (absolute,
// no empty, "." or ".." parts). Every listed name comes back in order as the item's name but ".",
// ".." and "._" names; each item's full path is its folder, one '/', and its name.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNIPWorksSFtpConnectionImp.h"
#include "NetworkLib/Ftp/GNRemotePath.h"
#include "NetworkLib/TestSupport/FakeKit.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"

#include <QByteArray>
#include <QList>

namespace {

GBuffer bytesOf(const QByteArray& text)
{
    return GBuffer(text.constData(), int(text.size()));
}

QByteArray textOf(const GBuffer& value)
{
    return QByteArray(value.constData(), value.length());
}

bool isNormal(const QByteArray& path)
{
    if (!path.startsWith('/'))
        return false;
    if (path == "/")
        return true;
    for (const QByteArray& part : path.mid(1).split('/'))
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

bool isHidden(const QByteArray& name)
{
    return name == "." || name == ".." || name.startsWith("._");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16 * 1024)
        size = 16 * 1024;
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    QList<GNKit::DirEntry> entries;
    QList<QByteArray> expected;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype tab = lines[i].indexOf('\t');
        GNKit::DirEntry entry;
        entry.name = bytesOf(lines[i].left(tab));
        entry.timeText = bytesOf(tab < 0 ? QByteArray() : lines[i].mid(tab + 1));
        entry.isFolder = i % 2 == 0;
        entry.size = i;
        entries.append(entry);
        if (!isHidden(textOf(entry.name)))
            expected.append(textOf(entry.name));
    }

    NetworkTest::KitScript script;
    auto kit = std::make_unique<NetworkTest::FakeFtp>(script);
    kit->setEntries(entries);
    GNIPWorksSFtpConnectionImp connection(std::move(kit));
    connection.changeFolder("/home/user");
    const QByteArray folder = lines.value(0);
    const bool breaks = folder.contains('\r') || folder.contains('\n') || folder.contains('\0');
    std::uint32_t refused = 0;
    try {
        connection.changeFolder(bytesOf(folder));
    } catch (const GException& failure) {
        refused = failure.getCode();
    }
    const QByteArray current = textOf(connection.currentFolder());
    FUZZ_CHECK(breaks ? refused == 10111037 : refused == 0);
    FUZZ_CHECK(isNormal(current));
    FUZZ_CHECK(breaks || folder.isEmpty() ||
               current == textOf(GNRemotePath::normalise(GNRemotePath::join(GBuffer("/home/user"), bytesOf(folder)))));
    FUZZ_CHECK(textOf(GNRemotePath::normalise(bytesOf(current))) == current);

    GNFtpItemTable listed;
    connection.listFolder(GBuffer(), &listed);
    FUZZ_CHECK(listed.count() == expected.size());
    for (int i = 0; i < listed.count(); ++i) {
        FUZZ_CHECK(textOf(listed[i].name) == expected[i]);
        FUZZ_CHECK(textOf(listed[i].path) == current);
        const QByteArray full = textOf(listed[i].fullPath());
        FUZZ_CHECK(full == (current.endsWith('/') ? current : current + '/') + expected[i]);
    }
    return 0;
}
