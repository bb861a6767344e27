/*
 * Takes the callbacks of a stream reader and turns them into counts, hashes and, in file mode,
 * files on disk. An entry runs from beginEntry() through data and companion bytes to endEntry(),
 * and the byte callbacks work on the last entry of the list, so beginEntry() has to come first.
 * One target file is shared by data and companion, which are written one after the other. Trouble
 * with names or files is collected in the problem list and does not stop the stream.
 */
#include "tests/TorvexTestServer/UploadSink.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace TorvexTestServer {

// Splits at both slash kinds and refuses empty and ".." parts: "a/b" passes, while "a/../b",
// "a//b", "a/" and "C:x" do not. A name such as "..a" passes, since whole parts are compared.
bool isSafeRelativeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    for (const QString &part : parts) {
        if (part == QLatin1String("..") || part.isEmpty())
            return false;
    }
    return true;
}

UploadSink::UploadSink(SinkMode mode, const QString &folder) : m_mode(mode), m_folder(folder)
{
    if (m_mode == SinkMode::File && !m_folder.mkpath(QStringLiteral(".")))
        m_problems << QStringLiteral("Cannot create %1").arg(folder);
}

void UploadSink::beginEntry(const StreamEntryHeader &header)
{
    ReceivedEntry entry;
    entry.header = header;
    // Recorded before the name is checked, so a refused entry is still counted and hashed.
    m_entries << entry;
    if (m_mode != SinkMode::Discard) {
        m_dataHash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
        m_companionHash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    }
    if (m_mode != SinkMode::File)
        return;
    if (!isSafeRelativeName(header.name)) {
        m_problems << QStringLiteral("Refused name %1").arg(header.name);
        return;
    }
    if (header.isFile)
        openTarget(header.name);
    else if (!m_folder.mkpath(header.name))
        m_problems << QStringLiteral("Cannot create folder %1").arg(header.name);
    m_entries.last().storedPath = m_folder.absoluteFilePath(header.name);
}

void UploadSink::openTarget(const QString &relativePath)
{
    // companionData() calls this while the entry's data file may still be open, so that file is
    // closed first.
    m_target.close();
    const QString path = m_folder.absoluteFilePath(relativePath);
    const QFileInfo info(path);
    // Opening a link would write to the file it points at, so an existing link is refused. For a
    // bare name path() is ".", which mkpath() accepts.
    if (info.isSymLink() || !m_folder.mkpath(QFileInfo(relativePath).path())) {
        m_problems << QStringLiteral("Cannot write %1").arg(relativePath);
        return;
    }
    m_target.setFileName(path);
    if (!m_target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_problems << QStringLiteral("Cannot open %1").arg(relativePath);
}

void UploadSink::writeTarget(const char *bytes, qint64 length)
{
    // Closing after a short write means one problem per file: later chunks find no open target and
    // are skipped.
    if (m_target.isOpen() && m_target.write(bytes, length) != length) {
        m_problems << QStringLiteral("Cannot write %1").arg(m_target.fileName());
        m_target.close();
    }
}

void UploadSink::entryData(const char *bytes, qint64 length)
{
    m_entries.last().dataReceived += length;
    if (m_dataHash)
        m_dataHash->addData(QByteArrayView(bytes, length));
    writeTarget(bytes, length);
}

void UploadSink::companionData(const char *bytes, qint64 length)
{
    ReceivedEntry &entry = m_entries.last();
    // The first companion chunk switches the target to a neighbour of the entry: "a/b.txt" gets
    // "a/._b.txt", and "b.txt" gets "._b.txt".
    if (entry.companionReceived == 0 && m_mode == SinkMode::File && isSafeRelativeName(entry.header.name)) {
        const QFileInfo partner(entry.header.name);
        const QString dir = partner.path() == QLatin1String(".") ? QString() : partner.path() + QLatin1Char('/');
        openTarget(dir + QStringLiteral("._") + partner.fileName());
    }
    entry.companionReceived += length;
    if (m_companionHash)
        m_companionHash->addData(QByteArrayView(bytes, length));
    writeTarget(bytes, length);
}

void UploadSink::endEntry()
{
    m_target.close();
    if (m_dataHash) {
        // An entry without companion bytes gets the SHA-256 of empty input here, not an empty
        // string.
        m_entries.last().dataSha256 = m_dataHash->result().toHex();
        m_entries.last().companionSha256 = m_companionHash->result().toHex();
    }
    m_dataHash.reset();
    m_companionHash.reset();
}

} // namespace TorvexTestServer
