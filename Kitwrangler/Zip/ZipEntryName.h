#pragma once

#include <QByteArray>
#include <QString>

namespace Korvane {

// The name record some zip tools put into an entry's extra field to carry its name in UTF-8: a record
// tagged D3 D7 (signed big-endian 32-bit length, ZipExtraField.h) whose data begins with the UTF-8
// byte-order mark. The first one wins, wherever it stands among the field's standard records.
struct ZipNameRecord
{
    bool found = false;
    QString text; // UTF-8 after the byte-order mark; empty when the data is the mark alone
};
ZipNameRecord ParseZipNameRecord(const QByteArray& extraField);

// The name an entry's Unicode path record (0x7075, version 1) gives in UTF-8; null when there is
// none, when its name is not valid UTF-8, or when the CRC it holds is not that of rawName (the name
// was changed after the record was written, so the record no longer describes it).
QString ParseZipUnicodePath(const QByteArray& rawName, const QByteArray& extraField);

// The name of an entry as this program uses it: the name record's text when it has one; the raw
// bytes as UTF-8 when the record is empty; the Unicode path record's name; the raw bytes as UTF-8
// when they are valid UTF-8; else the bytes in code page 437. Then made fit for the file system
// (SanitizeFileName).
QString DecodeZipEntryName(const QByteArray& rawName, const QByteArray& extraField);

} // namespace Korvane
