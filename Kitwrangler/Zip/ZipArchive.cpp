#include "Kitwrangler/Zip/ZipArchive.h"

#include "Foundation/QtBridge/GflFileWrites.h"
#include "Kitwrangler/Disk/WriteFailure.h"
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Journal/InstallJournal.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Zip/ZipEntryName.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <limits>

namespace Korvane {

namespace {

const int kTemporaryNameAttempts = 100;

const char kMemoryContext[] = "ZipArchive::ExtractCurrentToMemory";

// Unix mode bits of the external attributes and the permission each adds. Group and other write are
// left out: an archive never makes a file writable by others.
const struct
{
    quint32 modeBit;
    QFile::Permission permission;
} kModePermissions[] = {
    {0400, QFile::ReadOwner},
    {0200, QFile::WriteOwner},
    {0100, QFile::ExeOwner},
    {0040, QFile::ReadGroup},
    {0010, QFile::ExeGroup},
    {0004, QFile::ReadOther},
    {0001, QFile::ExeOther},
};

const quint32 kDosFolderAttribute = 0x10;
// A name longer than this is shown by its ends.
const qsizetype kLongestShownName = 120;
const quint32 kUnixFileTypeMask = 0170000;
const quint32 kUnixSymbolicLink = 0120000;

// A fresh file beside target, opened for writing; it gets the default permissions of a new file. It is
// announced to journal (as replacing the file there, or as a new one) before it is made.
bool openTemporarySibling(const QString& target, bool replacing, QFile& file, InstallJournal& journal)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        file.setFileName(info.path() + QLatin1Char('/')
            + TemporarySiblingName(info.fileName(), QRandomGenerator::global()->generate()));
        // A name that is taken is never announced: the next start would delete that file.
        if (file.exists())
            continue;
        if (!journal.Announce(target, file.fileName(), replacing))
            return false;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!file.exists())
            return false;
    }
    return false;
}

} // namespace

ZipArchive::ZipArchive(const QString& archivePath)
    : m_archivePath(QDir::toNativeSeparators(archivePath))
    , m_lastError(tr("No last error, the user should not get this message."))
{
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::OpenArchive()
{
    if (m_file.isOpen())
        return true;
    m_file.setFileName(m_archivePath);
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_directory = ReadZipDirectory(m_file);
        if (m_directory.status != ZipDirectory::Status::NotAZip) {
            readNames();
            return true;
        }
        m_file.close();
    }
    LogDebug(QStringLiteral("Can't open zip archive: ") + m_archivePath, QStringLiteral("ZipArchive:: OpenArchive"));
    return false;
}

void ZipArchive::readNames()
{
    m_names.clear();
    m_names.reserve(qsizetype(m_directory.records.size()));
    QSet<QString> identities;
    identities.reserve(qsizetype(m_directory.records.size()));
    QString twice;
    for (const ZipDirectoryRecord& record : m_directory.records) {
        m_names.append(DecodeZipEntryName(record.rawName, record.extraField));
        const QString identity = ZipEntryIdentity(m_names.constLast());
        if (twice.isNull() && identities.contains(identity))
            twice = m_names.constLast();
        identities.insert(identity);
    }
    switch (m_directory.status) {
    case ZipDirectory::Status::Sound:
        if (!twice.isNull())
            m_damage = tr("%1 is damaged: it holds the entry %2 twice.").arg(m_archivePath, twice);
        break;
    case ZipDirectory::Status::Disagrees:
        m_damage = tr("%1 is damaged: its directory does not hold the entries its end record declares.")
                       .arg(m_archivePath);
        break;
    case ZipDirectory::Status::Overlapping:
        m_damage = tr("%1 is damaged: the data of its entries %2 and %3 overlap.")
                       .arg(m_archivePath, m_names.at(qsizetype(m_directory.overlapping.first)),
                           m_names.at(qsizetype(m_directory.overlapping.second)));
        break;
    case ZipDirectory::Status::TooLarge:
        m_damage = tr("%1 cannot be read: its directory is larger than %2 bytes.")
                       .arg(m_archivePath)
                       .arg(kLongestZipDirectory);
        break;
    case ZipDirectory::Status::NotAZip:
        break;
    }
}

int ZipArchive::StartIterate()
{
    m_currentIndex = 0;
    m_entryCount = 0;
    if (!OpenArchive())
        return 0;
    // The directory's size bounds its records, far below INT_MAX.
    m_entryCount = int(m_names.size());
    return m_entryCount;
}

bool ZipArchive::WalkAllEntries(qint64* declaredTotal)
{
    qint64 total = 0;
    const int count = StartIterate();
    for (; !AtEnd(); Next())
        total = AddDeclaredSizes(total, CurrentDeclaredSize());
    if (declaredTotal)
        *declaredTotal = total;
    return count > 0 && m_damage.isEmpty();
}

bool ZipArchive::Next()
{
    if (m_currentIndex < m_entryCount)
        ++m_currentIndex;
    return !AtEnd();
}

qint64 ZipArchive::CurrentDeclaredSize() const
{
    return AtEnd() ? 0 : DeclaredSize(currentRecord());
}

bool ZipArchive::openCurrentEntry(const QString& password)
{
    return !AtEnd() && m_reader.Open(m_file, m_directory, currentRecord(), password.toLatin1());
}

std::optional<QByteArray> ZipArchive::ExtractCurrentToMemory(const QString& password)
{
    if (!openCurrentEntry(password)) {
        LogDebug(QStringLiteral("Error with zipfile in unzOpenCurrentFilePassword"), QLatin1String(kMemoryContext));
        return std::nullopt;
    }
    // The declared size bounds what is read, so this bounds the memory.
    const qint64 declared = CurrentDeclaredSize();
    if (declared > kMemoryExtractionLimit) {
        LogDebug(QStringLiteral("Entry too large to read into memory: ") + CurrentName(), QLatin1String(kMemoryContext));
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(declared));
    qint64 inflated = 0;
    const ZipEntryReader::Result read = m_reader.ReadOpened(
        [&bytes](const char* chunk, qint64 size) {
            bytes.append(chunk, qsizetype(size));
            return true;
        },
        inflated);
    switch (read) {
    case ZipEntryReader::Result::Whole:
        return bytes;
    case ZipEntryReader::Result::CrcMismatch:
        LogDebug(QStringLiteral("Error with zipfile in unzCloseCurrentFile"), QLatin1String(kMemoryContext));
        break;
    case ZipEntryReader::Result::ReadFailed:
    case ZipEntryReader::Result::Damaged:
    case ZipEntryReader::Result::TakeFailed:
        LogDebug(QStringLiteral("Error with zipfile in unzReadCurrentFile"), QLatin1String(kMemoryContext));
        break;
    case ZipEntryReader::Result::BeyondDeclared:
        LogDebug(QStringLiteral("Entry inflates beyond its declared size: ") + CurrentName(),
            QLatin1String(kMemoryContext));
        break;
    case ZipEntryReader::Result::ShortOfDeclared:
        LogDebug(QStringLiteral("Entry ends before its declared size: ") + CurrentName(), QLatin1String(kMemoryContext));
        break;
    }
    return std::nullopt;
}

std::optional<QByteArray> ZipArchive::ExtractToMemory(const QRegularExpression& pattern, const QString& password)
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern.pattern()), pattern.patternOptions());
    for (StartIterate(); !AtEnd(); Next()) {
        if (whole.match(CurrentName()).hasMatch())
            return ExtractCurrentToMemory(password);
    }
    return std::nullopt;
}

bool ZipArchive::isFolderEntry(const QString& relativePath) const
{
    // Other readers write an entry with data as a file, whatever its attribute says.
    const bool dosFolder = (currentRecord().externalAttributes & kDosFolderAttribute) != 0;
    return relativePath.endsWith(QLatin1Char('/')) || (dosFolder && CurrentDeclaredSize() == 0);
}

bool ZipArchive::isLinkEntry() const
{
    return ((currentRecord().externalAttributes >> 16) & kUnixFileTypeMask) == kUnixSymbolicLink;
}

QString ZipArchive::CurrentStorageProblem(const QString& password) const
{
    if (AtEnd())
        return QString();
    const ZipDirectoryRecord& record = currentRecord();
    QString encryption;
    switch (ZipEntryReader::StorageOf(record, !password.isEmpty())) {
    case ZipEntryReader::Storage::Readable:
        return QString();
    case ZipEntryReader::Storage::OtherMethod: {
        const QString name = ZipEntryReader::MethodName(record.method);
        const QString method = name.isEmpty() ? tr("method %1").arg(record.method)
                                              : tr("%1 (method %2)").arg(name).arg(record.method);
        return tr("it is compressed with %1, and only stored and deflated entries are read").arg(method);
    }
    case ZipEntryReader::Storage::Aes:
        encryption = QStringLiteral("AES");
        break;
    case ZipEntryReader::Storage::StrongEncryption:
        encryption = tr("the strong encryption");
        break;
    case ZipEntryReader::Storage::NeedsPassword:
        encryption = tr("the traditional zip encryption");
        break;
    }
    return tr("it is encrypted with %1, and only stored and deflated entries without encryption are read")
        .arg(encryption);
}

QString ZipArchive::CurrentEntryRefusal(const QString& targetFolder, const QString& password) const
{
    if (AtEnd())
        return QString(); // no entry: ExtractCurrentToFolder says so
    const QString name = CurrentName();
    const QString relativePath = ZipEntryRelativePath(name);
    if (!IsContainedRelativePath(relativePath))
        return tr("Refused the entry %1: its path leads outside the target folder.").arg(name);
    if (isLinkEntry())
        return tr("Refused the entry %1: it is a symbolic link.").arg(name);
    for (const QString& part : relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (IsInstallersOwnName(part)) {
            return tr("Refused the entry %1: %2 is a name the installer gives its own files (journals, locks, kept "
                      "and temporary files).")
                .arg(name, part);
        }
    }
    const qsizetype longest = LongestNameOnPath(relativePath);
    if (longest > kLongestFileName) {
        // Such a name may run to 64 KB: the message shows its ends.
        const QString shown = name.size() > kLongestShownName
            ? name.left(kLongestShownName / 2) + QChar(0x2026) + name.right(kLongestShownName / 2)
            : name;
        return tr("Refused the entry %1: a name on its path is too long (%2 bytes, where a file or folder name "
                  "may take %3).")
            .arg(shown)
            .arg(longest)
            .arg(kLongestFileName);
    }
    const QString storage = CurrentStorageProblem(password);
    if (!storage.isEmpty())
        return tr("Refused the entry %1: %2.").arg(name, storage);
    const QString link = FirstLinkBelow(targetFolder, relativePath);
    if (!link.isEmpty())
        return tr("Refused the entry %1: %2 is a symbolic link.").arg(name, link);
    return QString();
}

bool ZipArchive::ExtractCurrentToFolder(const QString& targetFolder, const QString& password,
    InstallJournal* journal)
{
    if (AtEnd()) {
        m_lastError = tr("Can't read file %1 from %2. %2 is probably corrupt.")
                          .arg(QStringLiteral("#%1").arg(m_currentIndex + 1), m_archivePath);
        return false;
    }
    const QString refusal = CurrentEntryRefusal(targetFolder, password);
    if (!refusal.isEmpty()) {
        m_lastError = refusal;
        return false;
    }
    const QString relativePath = ZipEntryRelativePath(CurrentName());
    std::optional<InstallJournal> dropped; // without a journal a replaced file goes once the entry is in place
    InstallJournal& changes = journal ? *journal : dropped.emplace();
    if (isFolderEntry(relativePath))
        return extractFolder(targetFolder, relativePath, changes);
    return extractFile(targetFolder, relativePath, password, changes);
}

bool ZipArchive::extractFolder(const QString& targetFolder, const QString& relativePath, InstallJournal& journal)
{
    QString folderPath = relativePath;
    while (folderPath.endsWith(QLatin1Char('/')))
        folderPath.chop(1);
    const QString absolute = QFileInfo(targetFolder + QLatin1Char('/') + folderPath).absoluteFilePath();
    if (!journal.MakeFolders(absolute)) {
        m_lastError = tr("Can't create folder %1: %2.").arg(absolute, WriteFailureReason(absolute, 1, QString()));
        return false;
    }
    QFile folder(absolute);
    addPermissionsFromEntry(folder, folder.permissions());
    return true;
}

bool ZipArchive::extractFile(const QString& targetFolder, const QString& relativePath, const QString& password,
    InstallJournal& journal)
{
    const QFileInfo target(targetFolder + QLatin1Char('/') + relativePath);
    const QString targetPath = target.absoluteFilePath();
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir() && !journal.MakeFolders(folder)) {
        m_lastError = tr("Can't create folder %1: %2.").arg(folder, WriteFailureReason(folder, 1, QString()));
        return false;
    }
    if (!openCurrentEntry(password)) {
        m_lastError = tr("Can't read file %1 from %2. %2 is probably corrupt.").arg(relativePath, m_archivePath);
        return false;
    }
    // A read-only file (no owner write bit) stays as it is, as on Windows, whoever runs the program.
    const bool existing = target.exists();
    QFile written;
    if (existing && target.isDir())
        m_lastError = tr("Can't write %1: a folder of that name is in its place.").arg(targetPath);
    else if (existing && !(target.permissions() & QFile::WriteOwner))
        m_lastError = tr("Can't write %1: the file is read-only.").arg(targetPath);
    else if (!openTemporarySibling(targetPath, existing, written, journal))
        m_lastError = writeFailure(targetPath, CurrentDeclaredSize(), written.errorString());
    if (!written.isOpen())
        return false;
    bool copied = copyEntryTo(written, targetPath);
    if (copied) {
        written.close();
        if (written.error() != QFileDevice::NoError) {
            m_lastError = writeFailure(targetPath, 1, written.errorString());
            copied = false;
        }
    }
    if (!copied) {
        written.remove();
        return false;
    }
    addPermissionsFromEntry(written, existing ? target.permissions() : written.permissions());
    // In place now, or once the journal's batch reached the disk (InstallJournal::PlacePending).
    if (!journal.Place(targetPath)) {
        m_lastError = writeFailure(targetPath, 1, journal.PlacementError());
        written.remove();
        return false;
    }
    return true;
}

bool ZipArchive::copyEntryTo(QFile& file, const QString& targetPath)
{
    qint64 inflated = 0;
    // A short write is tried on, so that a failure leaves the system's reason.
    const ZipEntryReader::Result read = m_reader.ReadOpened(
        [&file](const char* chunk, qint64 size) { return gflWriteAll(file, chunk, size) == size; }, inflated);
    const QString name = CurrentName();
    switch (read) {
    case ZipEntryReader::Result::Whole:
        return true;
    case ZipEntryReader::Result::ReadFailed:
        m_lastError = tr("Can't read from %1").arg(m_archivePath);
        break;
    case ZipEntryReader::Result::TakeFailed:
        m_lastError = writeFailure(targetPath, CurrentDeclaredSize() - inflated, file.errorString());
        break;
    case ZipEntryReader::Result::Damaged:
        m_lastError = tr("%2 is damaged: its entry %1 cannot be unpacked.").arg(name, m_archivePath);
        break;
    case ZipEntryReader::Result::CrcMismatch:
        m_lastError = tr("%2 is damaged: its entry %1 does not match its checksum.").arg(name, m_archivePath);
        break;
    case ZipEntryReader::Result::BeyondDeclared:
        m_lastError = tr("The entry %1 of %2 inflates beyond its declared size.").arg(name, m_archivePath);
        break;
    case ZipEntryReader::Result::ShortOfDeclared:
        m_lastError = tr("The entry %1 of %2 ends after %3 of its %4 bytes. %2 is probably corrupt.")
                          .arg(name, m_archivePath, QString::number(inflated), QString::number(CurrentDeclaredSize()));
        break;
    }
    return false;
}

QString ZipArchive::writeFailure(const QString& targetPath, qint64 bytesWanted, const QString& systemText) const
{
    return WriteFailureMessage(targetPath, bytesWanted, systemText);
}

void ZipArchive::addPermissionsFromEntry(QFileDevice& file, QFile::Permissions current) const
{
    const quint32 mode = currentRecord().externalAttributes >> 16;
    QFile::Permissions wanted = current;
    for (const auto& entry : kModePermissions) {
        if (mode & entry.modeBit)
            wanted |= entry.permission;
    }
    if (wanted != file.permissions())
        file.setPermissions(wanted);
}

qint64 AddDeclaredSizes(qint64 a, qint64 b)
{
    return b > std::numeric_limits<qint64>::max() - a ? std::numeric_limits<qint64>::max() : a + b;
}

} // namespace Korvane
