#pragma once

#include "Kitwrangler/Zip/ZipDirectory.h"

#include <QByteArray>
#include <QString>

#include <zlib.h>

#include <functional>
#include <memory>

class QFileDevice;

namespace Korvane {

// Reads the data of a zip archive's entries (stored or deflated, optionally with the traditional
// encryption): finds it behind the entry's local header, decrypts and inflates it in pieces, counts
// the bytes against the size the directory declares and checks the CRC. The directory alone gives
// sizes, CRC and method (data descriptors and the local header's sizes are not read), so entries
// written with data descriptors or zip64 local headers read as any other. Its buffers and inflate
// state serve every entry of one archive.
class ZipEntryReader
{
public:
    // How reading an entry ended.
    enum class Result {
        Whole,           // exactly the declared size, and the CRC matches
        TakeFailed,      // the receiver refused a piece
        ReadFailed,      // the archive file could not be read
        Damaged,         // the data does not inflate
        BeyondDeclared,  // it inflates to more than the declared size
        ShortOfDeclared, // it ends before the declared size
        CrcMismatch,
    };
    using Take = std::function<bool(const char*, qint64)>;

    // What keeps this reader from the record's data, decided from the directory alone.
    enum class Storage {
        Readable,
        OtherMethod,        // compressed with a method other than stored and deflated
        Aes,                // encrypted with AES (method 99)
        StrongEncryption,   // the strong encryption flag
        NeedsPassword,      // the traditional encryption, and no password is given
    };
    static Storage StorageOf(const ZipDirectoryRecord& record, bool passwordGiven);
    // The usual name of a compression method ("BZip2"); empty for one without a name here.
    static QString MethodName(quint16 method);

    ZipEntryReader();
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // Makes the record's entry the open one: its storage readable (StorageOf), its local header read,
    // its data within the archive before the directory, and (encrypted) the password's check byte
    // right. False when it cannot be read.
    bool Open(QFileDevice& archive, const ZipDirectory& directory, const ZipDirectoryRecord& record,
        const QByteArray& password);
    // Reads the open entry to its end, handing its bytes to take in pieces (false: stop); no byte past
    // the declared size is handed on. inflated gets the bytes handed on. The entry is closed after.
    Result ReadOpened(const Take& take, qint64& inflated);

private:
    // The three keys of the traditional encryption.
    struct Keys
    {
        quint32 k0 = 0;
        quint32 k1 = 0;
        quint32 k2 = 0;
    };
    void updateKeys(quint8 plain);
    void decrypt(char* bytes, qint64 size);

    QFileDevice* m_archive = nullptr;
    const ZipDirectoryRecord* m_record = nullptr;
    qint64 m_dataLeft = 0; // compressed bytes of the open entry not read yet
    bool m_encrypted = false;
    Keys m_keys;
    z_stream m_stream = {};
    bool m_streamReady = false;
    std::unique_ptr<char[]> m_input;
    std::unique_ptr<char[]> m_output;
};

} // namespace Korvane
