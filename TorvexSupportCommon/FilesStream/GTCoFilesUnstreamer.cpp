#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include "Foundation/QtBridge/GflFileNames.h"
#include "Foundation/QtBridge/GflFileWrites.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamFormat.h"
#include "TorvexSupportCommon/FilesStream/GTCoVolumes.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace GTCoFilesStreamFormat;

// Reads the fields of one complete header, never past its declared length.
class GTCoFilesUnstreamer::HeaderReader
{
public:
    HeaderReader(const char* data, qint64 length) : m_data(data), m_length(length) {}

    bool readByte(quint8& value)
    {
        if (m_length - m_offset < 1)
            return false;
        value = quint8(m_data[m_offset++]);
        return true;
    }

    bool readInt64(qint64& value)
    {
        if (m_length - m_offset < 8)
            return false;
        value = GTCoFilesStreamFormat::readInt64(m_data + m_offset);
        m_offset += 8;
        return true;
    }

    bool readSize(qint64& value) { return readInt64(value) && value >= 0; }

    bool readBytes(qint64 count, QByteArray& bytes)
    {
        if (count < 0 || m_length - m_offset < count)
            return false;
        bytes = QByteArray(m_data + m_offset, count);
        m_offset += count;
        return true;
    }

    // A length of 8 bytes, then a big-endian value of that many bytes: 8 signed, 4, 2 and 1 unsigned.
    bool readTypedField(qint64& value)
    {
        qint64 width = 0;
        if (!readInt64(width) || (width != 1 && width != 2 && width != 4 && width != 8))
            return false;
        if (m_length - m_offset < width)
            return false;
        quint64 bits = 0;
        for (qint64 i = 0; i < width; ++i)
            bits = (bits << 8) | quint8(m_data[m_offset + i]);
        m_offset += width;
        value = qint64(bits);
        return true;
    }

    bool skipTypedFields(int count)
    {
        qint64 ignored = 0;
        for (int i = 0; i < count; ++i) {
            if (!readTypedField(ignored))
                return false;
        }
        return true;
    }

private:
    const char* m_data;
    qint64 m_length;
    qint64 m_offset = 0;
};

namespace {

// A component on the way that is a link could carry the write anywhere.
bool passesThroughLink(const QString& root, const QString& path)
{
    const QStringList parts = path.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = root;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QFileInfo info(current);
        if (info.isSymbolicLink() || info.isJunction())
            return true;
        if (!info.exists())
            return false;
    }
    return false;
}

QString companionPathOf(const QString& partnerPath)
{
    const QFileInfo partner(partnerPath);
    return partner.absolutePath() + QLatin1String("/._") + partner.fileName();
}

} // namespace

GTCoFilesUnstreamer::GTCoFilesUnstreamer(const QString& destinationPath) : m_destination(destinationPath)
{
    m_window.reserve(WindowReserve);
    m_destinationRoot = QDir::cleanPath(m_destination.absolutePath());
    if (m_destinationRoot.endsWith(QLatin1Char('/')))
        m_destinationRoot.chop(1); // the file-system root
    if (!m_destination.exists() && !QDir().mkpath(m_destination.absolutePath())) {
        m_ok = false;
        m_error = QStringLiteral("Can't create destination directory ") + m_destination.dirName();
    }
}

GTCoFilesUnstreamer::~GTCoFilesUnstreamer()
{
    m_currentFile.close();
}

void GTCoFilesUnstreamer::write(const char* data, qint64 length)
{
    if (length <= 0)
        return;
    m_bytesReceived += length;
    if (!m_ok)
        return;
    while (length > 0) {
        // Contents that arrive with nothing buffered go straight to their file, without a copy.
        if (m_phase != Phase::Header && available() == 0) {
            const qint64 used = consumeContents(data, length);
            data += used;
            length -= used;
            continue;
        }
        // Taken in slices so one huge piece does not grow the window past about two steps.
        if (available() > WindowStep) {
            unpack();
            compactWindow();
            if (!m_ok)
                return;
            continue;
        }
        const qint64 slice = std::min(length, WindowStep);
        m_window.append(data, slice);
        data += slice;
        length -= slice;
    }
}

void GTCoFilesUnstreamer::finish()
{
    unpack();
    // Bytes left over here are an entry the stream began and did not finish.
    m_complete = m_ok && m_phase == Phase::Header && !m_headerLengthRead && available() == 0 && m_messages.isEmpty();
    m_window = QByteArray();
    m_parseOffset = 0;
    m_currentFile.close();
}

void GTCoFilesUnstreamer::compactWindow()
{
    m_window.remove(0, m_parseOffset);
    m_parseOffset = 0;
}

void GTCoFilesUnstreamer::unpack()
{
    while (m_ok && available() > 0) {
        if (m_phase == Phase::Header) {
            if (!readHeader())
                return;
        } else {
            m_parseOffset += consumeContents(m_window.constData() + m_parseOffset, available());
        }
    }
}

qint64 GTCoFilesUnstreamer::consumeContents(const char* data, qint64 length)
{
    return m_phase == Phase::Data ? writeDataBytes(data, length) : writeCompanionBytes(data, length);
}

qint64 GTCoFilesUnstreamer::writeCompanionBytes(const char* data, qint64 length)
{
    const qint64 count = std::min(length, m_companionSize - m_companionBytesWritten);
    if (!m_currentFile.isOpen() && !m_skip) {
        m_currentFile.setFileName(m_companionPath);
        if (!m_currentFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_messages.append(QStringLiteral("Can't open %1 for writing").arg(m_companionPath));
            noteWriteFault(m_companionPath, m_currentFile.errorString(), m_companionSize - m_companionBytesWritten);
        }
    }
    if (!m_skip && gflWriteAll(m_currentFile, data, count) < count) {
        noteWriteFault(m_companionPath, m_currentFile.errorString(), m_companionSize - m_companionBytesWritten);
        m_currentFile.close();
        GTCoVolumes::markHidden(m_companionPath);
        m_messages.append(QStringLiteral("Can't write data to ") + m_companionPath);
        m_skip = true;
    }
    m_companionBytesWritten += count;
    if (m_companionBytesWritten < m_companionSize)
        return count;
    if (m_currentFile.isOpen()) {
        m_currentFile.close();
        GTCoVolumes::markHidden(m_companionPath);
    }
    m_phase = Phase::Header;
    m_skip = false;
    return count;
}

qint64 GTCoFilesUnstreamer::writeDataBytes(const char* data, qint64 length)
{
    const qint64 count = std::min(length, m_dataSize - m_dataBytesWritten);
    if (!m_skip && gflWriteAll(m_currentFile, data, count) < count) {
        m_messages.append(QStringLiteral("Can't write data to ") + m_currentFile.fileName());
        noteWriteFault(m_currentFile.fileName(), m_currentFile.errorString(), m_dataSize - m_dataBytesWritten);
        m_skip = true;
        m_currentFile.close();
    }
    m_dataBytesWritten += count;
    if (m_dataBytesWritten >= m_dataSize)
        finishData();
    return count;
}

bool GTCoFilesUnstreamer::readHeader()
{
    if (!m_headerLengthRead) {
        if (available() < 8)
            return false;
        m_headerLength = GTCoFilesStreamFormat::readInt64(m_window.constData() + m_parseOffset);
        m_parseOffset += 8;
        m_headerLengthRead = true;
        if (m_headerLength < 2 || m_headerLength > MaxHeaderLength) {
            malformed(QStringLiteral("header length %1").arg(m_headerLength));
            return false;
        }
    }
    if (available() < m_headerLength)
        return false;
    m_headerLengthRead = false;

    // The whole header is consumed whatever its entry turns into, so the next entry starts in step.
    HeaderReader header(m_window.constData() + m_parseOffset, m_headerLength);
    m_parseOffset += m_headerLength;
    quint8 fieldCount = 0;
    quint8 isFile = 0;
    header.readByte(fieldCount);
    header.readByte(isFile);
    const bool ok = isFile ? unpackFile(header, fieldCount) : unpackFolder(header, fieldCount);
    if (!ok)
        malformed(QStringLiteral("header fields do not fit their length"));
    return ok;
}

bool GTCoFilesUnstreamer::unpackFolder(HeaderReader& header, quint8 fieldCount)
{
    qint64 nameLength = 0;
    QByteArray rawName;
    qint64 companionSize = 0;
    if (!header.readSize(nameLength) || !header.readBytes(nameLength, rawName))
        return false;
    if (fieldCount > 2 && !header.readTypedField(companionSize))
        return false;
    if (!header.skipTypedFields(fieldCount - 3) || companionSize < 0)
        return false;

    const QString name = cleanedName(rawName);
    const QString path = safePath(name);
    if (!path.isEmpty()) {
        if (!QFileInfo(path).isDir() && !QDir().mkpath(path)) {
            m_messages.append(QStringLiteral("Can't create directory %1 in %2 ").arg(name, destinationPath()));
            noteWriteFault(path, QString(), 1);
        }
        if (m_mainFile.isEmpty())
            m_mainFile = name;
    }
    if (companionSize > 0)
        startCompanion(path, companionSize);
    return true;
}

bool GTCoFilesUnstreamer::unpackFile(HeaderReader& header, quint8 fieldCount)
{
    qint64 dataSize = 0;
    qint64 companionSize = 0;
    qint64 nameLength = 0;
    QByteArray rawName;
    qint64 permissions = 0;
    if (!header.readSize(dataSize) || !header.readSize(companionSize) || !header.readSize(nameLength)
        || !header.readBytes(nameLength, rawName))
        return false;
    const bool hasPermissions = fieldCount > 4;
    if (hasPermissions && !header.readTypedField(permissions))
        return false;
    if (!header.skipTypedFields(fieldCount - 5))
        return false;

    const QString name = cleanedName(rawName);
    const QString path = safePath(name);
    m_dataSize = dataSize;
    m_dataBytesWritten = 0;
    m_companionSize = companionSize;
    m_permissionsPending = hasPermissions;
    m_permissions = quint32(permissions) & ~PeerForbiddenPermissions;
    m_currentFile.setFileName(path);
    m_skip = path.isEmpty();
    if (!m_skip) {
        if (m_mainFile.isEmpty())
            m_mainFile = name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!m_currentFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            m_messages.append(QStringLiteral("Can't open %1 for writing").arg(path));
            noteWriteFault(path, m_currentFile.errorString(), std::max<qint64>(dataSize, 1));
            m_skip = true;
        }
    }
    m_phase = Phase::Data;
    if (dataSize == 0)
        finishData();
    return true;
}

void GTCoFilesUnstreamer::finishData()
{
    const QString path = m_currentFile.fileName();
    const bool written = m_currentFile.isOpen() && !m_skip;
    m_currentFile.close();
    // Applied once the contents are in: a read-only mode must not stop its own file being written.
    if (written && m_permissionsPending)
        QFile::setPermissions(path, QFileDevice::Permissions(int(m_permissions)));
    m_skip = false;
    m_phase = Phase::Header;
    if (m_companionSize > 0)
        startCompanion(path, m_companionSize);
}

void GTCoFilesUnstreamer::startCompanion(const QString& partnerPath, qint64 size)
{
    m_phase = Phase::Companion;
    m_companionSize = size;
    m_companionBytesWritten = 0;
    m_companionPath.clear();
    m_skip = true;
    if (partnerPath.isEmpty())
        return; // the partner's name was refused: its companion is consumed unwritten
    const QString path = companionPathOf(partnerPath);
    if (passesThroughLink(m_destinationRoot, path)) {
        m_messages.append(QStringLiteral("Refused to write %1: it is a link").arg(path));
        return;
    }
    m_companionPath = path;
    m_skip = false;
}

QString GTCoFilesUnstreamer::cleanedName(const QByteArray& raw) const
{
    const int end = raw.indexOf('\0');
    const QString decoded = QString::fromUtf8(end < 0 ? raw : raw.left(end));
    return gflReplaceColons(gflSanitizeFileName(decoded));
}

// The absolute path of a received name under the destination, or empty (with a message) when the
// name could lead anywhere else.
QString GTCoFilesUnstreamer::safePath(const QString& name)
{
    QString relative = name;
    if (relative.endsWith(QLatin1Char('/')))
        relative.chop(1); // a drive root's entry is its label and '/'
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList segments = relative.split(separators);
    const bool hasDrivePrefix = relative.size() >= 2 && relative.at(1) == QLatin1Char(':');
    const bool badSegment = std::any_of(segments.cbegin(), segments.cend(), [](const QString& segment) {
        return segment.isEmpty() || segment == QLatin1String("..");
    });
    const QString path = QDir::cleanPath(m_destinationRoot + QLatin1Char('/') + relative);
    if (relative.isEmpty() || hasDrivePrefix || badSegment
        || !path.startsWith(m_destinationRoot + QLatin1Char('/'))) {
        m_messages.append(QStringLiteral("Refused the name %1: it leads outside %2").arg(name, destinationPath()));
        return {};
    }
    if (passesThroughLink(m_destinationRoot, path)) {
        m_messages.append(QStringLiteral("Refused the name %1: it passes through a link").arg(name));
        return {};
    }
    return path;
}

void GTCoFilesUnstreamer::noteWriteFault(const QString& path, const QString& systemText, qint64 bytesWanted)
{
    if (m_writeFault.path.isEmpty())
        m_writeFault = {path, systemText, bytesWanted};
}

void GTCoFilesUnstreamer::malformed(const QString& what)
{
    m_ok = false;
    m_error = QStringLiteral("Malformed files stream: ") + what;
    m_currentFile.close();
}
