#pragma once

#include "Kitwrangler/Zip/ZipDirectory.h"
#include "Kitwrangler/Zip/ZipEntryReader.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace Korvane {

class InstallJournal;

// Reads one zip archive: walks its entries, reads an entry into memory or writes it below a
// folder. Never writes archives.
//
// The archive's directory is read once, whole, from where its end record (or zip64 end record) says
// it lies (ZipDirectory); zip64 sizes and offsets are taken from the entries' zip64 extra fields.
// A directory whose records do not fill its declared size with its declared count, whose entries'
// data overlap (a zip bomb), or that holds one entry name twice (as the installer compares them:
// ZipEntryIdentity), makes the archive damaged (DirectoryDamage): the walk gives only what could be
// read, and callers refuse it whole.
//
// Entry names are decoded (a UTF-8 name record in the extra field, else a Unicode path record, else
// UTF-8, else code page 437) and made fit for the file system. An entry is a folder when its name ends
// with '/', or when it has the MS-DOS folder attribute and no data. Writing below a folder refuses
// entries whose path would leave it (absolute, drive prefix, ".." component), symbolic-link entries,
// names the installer gives its own files (IsInstallersOwnName), names longer than a file system
// takes, data this reader cannot read (a compression method other than stored and deflated, an
// encryption without its password) and paths that pass through an existing link; files are written
// under a temporary name (TemporarySiblingName) and renamed into place only once their CRC checked,
// and permissions from the entry only ever add to the file's own, never group or other write. An
// entry is read whole only when exactly its declared size inflated and its CRC checked.
// Failures of folder extraction leave a translated text in LastError; other failures are logged at
// level -2 (LogDebug) and show as results without bytes.
//
// Threads: an object is used by one thread at a time.
class ZipArchive : public QObject
{
    Q_OBJECT

public:
    // Entries read into memory stop here: a larger one cannot be read (no result).
    static const qint64 kMemoryExtractionLimit = 16 * 1024 * 1024;

    explicit ZipArchive(const QString& archivePath);
    ~ZipArchive() override;

    // Opens the archive when needed and goes to its first entry; the entry count (0 or less: nothing
    // to walk).
    int StartIterate();
    // Goes to the next entry; true when there is one.
    bool Next();
    // Why the archive's directory is damaged, as a text for the user naming the archive (and the
    // entry, when one name is there twice); empty when it is sound or the archive cannot be opened.
    const QString& DirectoryDamage() const { return m_damage; }
    // Walks every entry; false when the archive cannot be opened, holds no entry, or its directory is
    // damaged. declaredTotal (when given) gets the sum of the entries' declared uncompressed sizes.
    bool WalkAllEntries(qint64* declaredTotal = nullptr);
    // The declared uncompressed size of the current entry.
    qint64 CurrentDeclaredSize() const;
    bool AtEnd() const { return m_currentIndex >= m_entryCount; }
    void StopIterate() { m_currentIndex = m_entryCount; }
    int CurrentIndex() const { return m_currentIndex; }
    // A null string when the walk is at its end.
    QString CurrentName() const { return AtEnd() ? QString() : m_names.at(m_currentIndex); }

    // The uncompressed bytes of the current entry; none when it cannot be read whole (also above the
    // limit).
    std::optional<QByteArray> ExtractCurrentToMemory(const QString& password);
    // The bytes of the first entry whose whole name matches; none when none does (the walk then is at
    // its end) or when that entry cannot be read whole (the walk is on it).
    std::optional<QByteArray> ExtractToMemory(const QRegularExpression& pattern, const QString& password);

    // Why the current entry's data cannot be read with the password (empty: none): a compression
    // method other than stored and deflated, AES or the strong encryption, the traditional encryption
    // without a password; as a clause naming the method or encryption, to follow a colon.
    QString CurrentStorageProblem(const QString& password = QString()) const;
    // Why the current entry may not be written below a folder, as a last-error text naming it; empty
    // when it may: a path that leaves the folder, a symbolic link, a name on its path that the installer
    // gives its own files, a name on its path longer than kLongestFileName, data it cannot read
    // (CurrentStorageProblem), a link on its way.
    QString CurrentEntryRefusal(const QString& targetFolder, const QString& password = QString()) const;
    // Writes the current entry below the target folder; false with LastError saying why, and nothing
    // under the entry's name, also when it inflates to more or fewer bytes than it declares (nothing
    // past that size is written). What it changes goes through journal when given: the folders it
    // makes, the file it writes, and the file it replaces, which is kept there (so it can be
    // restored); without one a replaced file is deleted. A journalled run's file is written under its
    // temporary name and put in place with its batch (InstallJournal::PlacePending).
    bool ExtractCurrentToFolder(const QString& targetFolder, const QString& password,
        InstallJournal* journal = nullptr);
    const QString& LastError() const { return m_lastError; }

    bool OpenArchive();

private:
    const ZipDirectoryRecord& currentRecord() const { return m_directory.records[size_t(m_currentIndex)]; }
    // Decodes the records' names and notes a damaged directory.
    void readNames();
    bool openCurrentEntry(const QString& password);
    bool isFolderEntry(const QString& relativePath) const;
    bool isLinkEntry() const;
    bool extractFolder(const QString& targetFolder, const QString& relativePath, InstallJournal& journal);
    bool extractFile(const QString& targetFolder, const QString& relativePath, const QString& password,
        InstallJournal& journal);
    bool copyEntryTo(QFile& file, const QString& targetPath);
    // The last-error text of a file that could not be written, with why.
    QString writeFailure(const QString& targetPath, qint64 bytesWanted, const QString& systemText) const;
    // Gives file the permissions current plus those the entry's Unix mode adds.
    void addPermissionsFromEntry(QFileDevice& file, QFile::Permissions current) const;

    QString m_archivePath;
    QFile m_file;
    ZipDirectory m_directory;
    QStringList m_names; // decoded, one per record
    ZipEntryReader m_reader;
    int m_currentIndex = 0;
    int m_entryCount = 0;
    QString m_damage;
    QString m_lastError;
};

// a + b, or the largest qint64 where that sum would not fit: declared sizes may be anything.
qint64 AddDeclaredSizes(qint64 a, qint64 b);

} // namespace Korvane
