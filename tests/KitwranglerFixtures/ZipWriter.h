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
// in front of the zip64 one, as each says) byte by byte in the form; false when the file could not be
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

} // namespace KitwranglerFixtures
