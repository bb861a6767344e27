#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <minizip/zip.h>

namespace KitwranglerFixtures {

// One entry of a zip written for a test, with every field a reader looks at under the test's control.
struct ZipEntryBlueprint
{
    QByteArray name;                 // the raw name bytes as stored
    QByteArray data;
    bool deflate = true;             // else stored
    quint32 externalAttributes = 0;  // high 16 bits: Unix mode; bit 0x10: MS-DOS folder
    QByteArray extraField;           // the central directory's extra field
    bool utf8Flag = false;           // general purpose bit 11
    QByteArray password;             // when not empty, encrypted with the traditional encryption
    bool extraFieldAfterZip64 = false; // WriteZip64: the extra field behind the zip64 record, not in front
    // How the entry's data is spoiled, if at all.
    enum class Damage {
        None,
        Crc,       // stored, with a wrong CRC
        EndsEarly, // deflated, but the stream ends after half the data (sizes and CRC of the whole),
                   // as a stream whose bytes were damaged can
        Longer,    // deflated, declaring half the data's size (CRC of the whole)
    };
    Damage damage = Damage::None;

    static ZipEntryBlueprint file(const QByteArray& name, const QByteArray& data);
    static ZipEntryBlueprint folder(const QByteArray& name);                  // name should end in '/'
    static ZipEntryBlueprint symlink(const QByteArray& name, const QByteArray& linkTarget);
    ZipEntryBlueprint& withUnixMode(quint32 mode); // permissions and file type, e.g. 0100644
};

// A name record for the extra field (tag D3 D7, big-endian signed length, data), as some zip tools
// write a name in UTF-8; the second form declares a length of its own.
QByteArray NameRecord(const QByteArray& data);
QByteArray NameRecordDeclaring(qint32 declaredLength, const QByteArray& data);
QByteArray Utf8NameRecord(const QString& name); // the byte-order mark, then the name

// Writes a zip archive entry by entry; large entries can be streamed in pieces.
class ZipWriter
{
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool open(const QString& path);
    bool add(const ZipEntryBlueprint& entry);
    // A deflated file entry written in pieces: begin, write..., end.
    bool beginFile(const QByteArray& name, quint32 unixMode = 0100644);
    bool write(const char* data, qint64 size);
    bool endFile();
    bool close();

private:
    zipFile m_zip = nullptr;
};

// The whole archive at once; false when anything failed.
bool WriteZip(const QString& path, const QVector<ZipEntryBlueprint>& entries);

// Where a zip written by WriteZip64 carries zip64 records, as writers that use them for every entry
// (Info-ZIP's `zip -fz`, streaming writers) make it.
enum class Zip64Form {
    // Directory records hold 0xFFFFFFFF for the uncompressed size and the local header's offset (the
    // compressed size stays), their values in a zip64 extra field; a zip64 end record and locator, the
    // end record's fields at their maximum.
    Directory,
    // Local headers hold 0xFFFFFFFF sizes, their values in a zip64 extra field; the directory is plain.
    LocalHeaders,
    // Local headers without CRC and sizes (0xFFFFFFFF, a zip64 extra field of zeros), a zip64 data
    // descriptor after each entry's data; directory records hold 0xFFFFFFFF for both sizes and the
    // offset, and the zip64 end records as Directory.
    DataDescriptors,
};
// Writes the entries (undamaged; stored or deflated, external attributes, UTF-8 flag and extra field,
// in front of the zip64 one or behind it, as each says) byte by byte in the form; false when the file could not be
// written.
bool WriteZip64(const QString& path, const QVector<ZipEntryBlueprint>& entries, Zip64Form form);

// Rewrites the bytes of a zip as WriteZip makes it (no archive comment, no zip64 records) so that its
// directory declares count entries: in the 16-bit fields of its end record, or (zip64) in a zip64 end
// record with its locator in front of it. Empty when zip has no such end record.
QByteArray DeclaringEntryCount(const QByteArray& zip, quint64 count, bool zip64);
// Rewrites the bytes of a zip as WriteZip makes it so that its end record declares size as the size of
// its directory. Empty when zip has no such end record.
QByteArray DeclaringDirectorySize(const QByteArray& zip, quint32 size);
// Rewrites the bytes of a zip so that the entry named name declares size as its uncompressed size, in
// its local header and in the directory. Empty when there is no such entry.
QByteArray DeclaringEntrySize(const QByteArray& zip, const QByteArray& name, quint32 size);

// An entry laid out byte by byte with every field as given: the shapes other zip tools write, which
// the library behind ZipWriter does not let a test choose.
struct RawZipEntry
{
    QByteArray name;
    quint16 madeBy = (3 << 8) | 20; // Unix, 2.0
    quint16 versionNeeded = 20;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    QByteArray data;      // as stored: compressed, encrypted
    quint64 size = 0;     // uncompressed
    quint32 externalAttributes = 0;
    QByteArray localExtra;
    QByteArray centralExtra;
    // Streamed: the local header's CRC and compressed size are 0 (its uncompressed size stays, as
    // bsdtar writes it), and a data descriptor follows the data (set flag 0x0008 too).
    bool dataDescriptor = false;
};
// A blueprint's entry (stored or deflated, encrypted when it has a password; undamaged) as a raw one,
// its extra field in both headers.
RawZipEntry RawEntryOf(const ZipEntryBlueprint& entry);
QVector<RawZipEntry> RawEntriesOf(const QVector<ZipEntryBlueprint>& entries);
// The archive of the raw entries, in their order, with a plain end record.
QByteArray RawZipBytes(const QVector<RawZipEntry>& entries);
bool WriteRawZip(const QString& path, const QVector<RawZipEntry>& entries);

// Standard extra-field records as zip tools write them: times (0x5455, the modification time), owner
// (0x7875, user and group 1000), the Unicode path (0x7075: version 1, the raw name's CRC, the name's
// UTF-8 bytes).
QByteArray TimesRecord();
QByteArray OwnerRecord();
QByteArray UnicodePathRecord(const QByteArray& rawName, const QByteArray& utf8);

// The entries as `bsdtar --format zip -cf <file> ./<folder>` writes them: names behind "./", folders
// without the MS-DOS folder attribute, a times (0x5455, three times) and an owner (0x7875) record in
// both headers, version 2.0, deflated files streamed with a data descriptor.
QVector<RawZipEntry> AsBsdtarWritesThem(const QVector<ZipEntryBlueprint>& entries);
// The entries as Info-ZIP's `zip` writes them on Unix: made by 3.0, times (two in the local header,
// one in the directory) and owner records in front of the entry's own extra field.
QVector<RawZipEntry> AsInfoZipWritesThem(const QVector<ZipEntryBlueprint>& entries);
// A text file as Info-ZIP's `zip -Z bzip2` writes it: BZip2 (method 12, version 4.6), 600 bytes.
RawZipEntry Bzip2Entry(const QByteArray& name);
// The bytes as 7-Zip writes them encrypted with AES-256: method 99 (AE-2, no CRC), its record 0x9901.
RawZipEntry AesEntry(const QByteArray& name, const QByteArray& plain);

// The entries before, then count entries named namePrefix followed by their index whose data overlap
// (a zip bomb: each entry's data quotes the next one's local header in a stored block and runs on
// into it, so all of them inflate to the one kernel, plus the headers quoted on the way).
QByteArray OverlappingEntries(const QVector<RawZipEntry>& before, const QByteArray& namePrefix, int count,
    const QByteArray& kernel);

} // namespace KitwranglerFixtures
