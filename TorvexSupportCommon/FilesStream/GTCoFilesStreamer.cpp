#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamFormat.h"
#include "TorvexSupportCommon/FilesStream/GTCoVolumes.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

using namespace GTCoFilesStreamFormat;

namespace {

QString withTrailingSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString childPath(const QString& folder, const QString& name)
{
    return withTrailingSlash(folder) + name;
}

bool isDriveRoot(const QString& path)
{
    const QString wanted = withTrailingSlash(path);
    const QFileInfoList drives = QDir::drives();
    return std::any_of(drives.cbegin(), drives.cend(), [&](const QFileInfo& drive) {
        return withTrailingSlash(drive.filePath()).compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

// Only regular files and real folders are sent: a FIFO or device would block or never end, and a
// folder reached through a link can lead back into the tree.
bool isPackable(const QFileInfo& info)
{
    if (info.isDir())
        return !info.isSymLink();
    return info.isFile();
}

bool isCompanionName(const QString& name)
{
    return name.startsWith(QLatin1String("._"));
}

// Reads of at least this much take file contents directly; smaller ones are served from the window,
// so a caller pulling small pieces still reads its files in large blocks.
constexpr qint64 DirectReadMinimum = 64 * 1024;

} // namespace

GTCoFilesStreamer::GTCoFilesStreamer(const QString& sourcePath)
{
    m_window.reserve(WindowReserve);

    // A drive root keeps its separator: "C:" alone would name the drive's current folder.
    const bool driveRoot = sourcePath.size() <= 3 && !sourcePath.isEmpty() && isDriveRoot(sourcePath);
    QString path = sourcePath;
    if (!driveRoot && path.endsWith(QLatin1Char('/')))
        path.chop(1);

    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !(info.isFile() || info.isDir())) {
        fail(QStringLiteral("Source path is invalid"));
        return;
    }

    if (driveRoot) {
        m_rootPrefixUsed = true;
        const QString label = displayName(sourcePath);
        m_rootPrefix = label.isEmpty() ? sourcePath : label + QLatin1Char('/');
        m_baseFolder = QDir(info.absoluteFilePath());
    } else {
        m_baseFolder = QDir(info.absolutePath());
    }
    walk(info.absoluteFilePath(), 0);
}

GTCoFilesStreamer::~GTCoFilesStreamer()
{
    m_currentFile.close();
}

QString GTCoFilesStreamer::displayName(const QString& path)
{
    const QFileInfo info(path);
    if (!info.fileName().isEmpty())
        return info.fileName();
    const QString folderName = QDir(path).dirName();
    if (!folderName.isEmpty() && folderName != QLatin1String("."))
        return folderName;
    if (isDriveRoot(path))
        return GTCoVolumes::volumeLabel(withTrailingSlash(path));
    return {};
}

void GTCoFilesStreamer::walk(const QString& path, int depth)
{
    const QFileInfo info(path);
    if (depth > 0) {
        if (!isPackable(info)) {
            m_skipped.append(path);
            return;
        }
        if (info.isFile() && isCompanionName(info.fileName())) {
            const QFileInfo partner(childPath(info.absolutePath(), info.fileName().mid(2)));
            if (partner.exists() && isPackable(partner))
                return; // travels inside its partner's entry
        }
    }
    appendEntry(path);

    if (!info.isDir())
        return;
    const QStringList children = QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& child : children)
        walk(childPath(path, child), depth + 1);
}

void GTCoFilesStreamer::appendEntry(const QString& path)
{
    const QFileInfo info(path);
    PendingEntry entry;
    entry.path = path;
    entry.isFile = info.isFile();
    if (entry.isFile) {
        entry.dataSize = info.size();
        entry.permissions = quint32(info.permissions());
    }
    if (!info.fileName().isEmpty()) {
        const QFileInfo companion(childPath(info.absolutePath(), QLatin1String("._") + info.fileName()));
        if (companion.isFile()) {
            entry.companionPath = companion.absoluteFilePath();
            entry.companionSize = companion.size();
        }
    }
    QString relative = m_baseFolder.relativeFilePath(path);
    if (relative == QLatin1String("."))
        relative.clear();
    entry.name = ((m_rootPrefixUsed ? m_rootPrefix : QString()) + relative).toUtf8();
    m_pending.append(entry);
}

qint64 GTCoFilesStreamer::totalSize() const
{
    qint64 total = 0;
    for (const PendingEntry& entry : m_pending) {
        total += 8 + entry.name.size() + (entry.isFile ? FileHeaderBase : FolderHeaderBase);
        total += entry.dataSize + entry.companionSize;
    }
    return total;
}

qint64 GTCoFilesStreamer::filesSize() const
{
    qint64 total = 0;
    for (const PendingEntry& entry : m_pending)
        total += entry.isFile ? entry.dataSize : 0;
    return total;
}

int GTCoFilesStreamer::fileCount() const
{
    return int(std::count_if(m_pending.cbegin(), m_pending.cend(), [](const PendingEntry& entry) { return entry.isFile; }));
}

qint64 GTCoFilesStreamer::read(char* data, int maxLength)
{
    // Large pieces take contents with nothing buffered before them straight from the file: passing
    // them through the window would copy every byte once more.
    const bool direct = maxLength >= DirectReadMinimum;
    qint64 count = 0;
    while (m_ok && count < maxLength) {
        const qint64 wanted = maxLength - count;
        if (direct && m_readOffset == m_window.size() && m_currentFile.isOpen()) {
            const qint64 piece = std::min(wanted, contentsLeft());
            if (!readContents(data + count, piece))
                break;
            count += piece;
            continue;
        }
        fillWindow(wanted, direct);
        if (!m_ok)
            break;
        const qint64 piece = std::min(wanted, m_window.size() - m_readOffset);
        if (piece == 0) {
            if (direct && m_currentFile.isOpen())
                continue; // the window stopped where contents come next
            break;        // the stream is complete
        }
        std::memcpy(data + count, m_window.constData() + m_readOffset, size_t(piece));
        m_readOffset += piece;
        count += piece;
        if (m_readOffset >= WindowStep || m_readOffset == m_window.size()) {
            m_window.remove(0, m_readOffset);
            m_readOffset = 0;
        }
    }
    return m_ok ? count : 0;
}

void GTCoFilesStreamer::close()
{
    m_window = QByteArray();
    m_readOffset = 0;
    m_currentFile.close();
}

qint64 GTCoFilesStreamer::pieceSize(qint64 wanted, qint64 remaining) const
{
    const qint64 topUp = std::max(m_readOffset + wanted - m_window.size(), WindowStep - m_window.size());
    return std::max<qint64>(0, std::min(topUp, remaining));
}

void GTCoFilesStreamer::fillWindow(qint64 wanted, bool leaveContents)
{
    while (m_ok && m_window.size() - m_readOffset < wanted) {
        if (m_companionPhase && !m_currentFile.isOpen()) {
            m_currentFile.setFileName(m_companionPath);
            if (!m_currentFile.open(QIODevice::ReadOnly)) {
                fail(QStringLiteral("Can't open %1 for reading").arg(m_companionPath));
                return;
            }
        }
        if (m_currentFile.isOpen()) {
            if (leaveContents)
                return;
            const qint64 piece = pieceSize(wanted, contentsLeft());
            const qint64 start = m_window.size();
            m_window.resize(start + piece);
            if (!readContents(m_window.data() + start, piece)) {
                m_window.resize(start);
                return;
            }
        } else if (m_pending.isEmpty()) {
            return; // the stream is complete
        } else if (!m_pending.first().isFile) {
            appendHeader(m_pending.first());
            startCompanion(m_pending.takeFirst());
        } else {
            m_currentFile.setFileName(m_pending.first().path);
            if (!m_currentFile.open(QIODevice::ReadOnly)) {
                fail(QStringLiteral("Can't open %1 for reading").arg(m_pending.first().path));
                return;
            }
            appendHeader(m_pending.first());
            m_dataBytesRead = 0;
        }
    }
}

void GTCoFilesStreamer::appendHeader(const PendingEntry& entry)
{
    const qint64 nameLength = entry.name.size();
    if (entry.isFile) {
        appendInt64(m_window, nameLength + FileHeaderBase);
        m_window.append(char(FileFieldCount));
        m_window.append(char(1));
        appendInt64(m_window, entry.dataSize);
        appendInt64(m_window, entry.companionSize);
        appendInt64(m_window, nameLength);
        m_window.append(entry.name);
        appendInt64(m_window, 4);
        appendUInt32(m_window, entry.permissions);
    } else {
        appendInt64(m_window, nameLength + FolderHeaderBase);
        m_window.append(char(FolderFieldCount));
        m_window.append(char(0));
        appendInt64(m_window, nameLength);
        m_window.append(entry.name);
        appendInt64(m_window, 8);
        appendInt64(m_window, entry.companionSize);
    }
}

qint64 GTCoFilesStreamer::contentsLeft() const
{
    return m_companionPhase ? m_companionSize - m_companionBytesRead : m_pending.first().dataSize - m_dataBytesRead;
}

// Reads exactly size bytes of the open file's contents into place and moves on past the file once
// they are all read: a file that grew since the walk sends only what its header declared, one that
// shrank fails the stream.
bool GTCoFilesStreamer::readContents(char* into, qint64 size)
{
    if (size > 0 && m_currentFile.read(into, size) != size) {
        const QString path = m_currentFile.fileName();
        m_currentFile.close();
        fail(QLatin1String(m_companionPhase ? "Can'r read data from " : "Can't read data from ") + path);
        return false;
    }
    if (m_companionPhase) {
        m_companionBytesRead += size;
        if (m_companionBytesRead >= m_companionSize) {
            m_currentFile.close();
            m_companionPhase = false;
        }
    } else {
        m_dataBytesRead += size;
        if (m_dataBytesRead >= m_pending.first().dataSize) {
            m_currentFile.close();
            startCompanion(m_pending.takeFirst());
        }
    }
    return true;
}

void GTCoFilesStreamer::startCompanion(const PendingEntry& entry)
{
    if (entry.companionSize == 0)
        return;
    m_companionPhase = true;
    m_companionBytesRead = 0;
    m_companionSize = entry.companionSize;
    m_companionPath = entry.companionPath;
}

void GTCoFilesStreamer::fail(const QString& text)
{
    m_ok = false;
    m_error = text;
}
