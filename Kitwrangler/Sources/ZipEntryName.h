#pragma once

#include <QByteArray>
#include <QString>

namespace Korvane {

// The name record some zip tools put into an entry's extra field to carry its name in UTF-8. The
// extra field is read as records of a 2-byte tag, a signed big-endian 32-bit length and that many
// data bytes (not the standard layout, whose 16-bit little-endian lengths read far too large and
// end the scan). A record tagged D3 D7 whose data begins with the UTF-8 byte-order mark is a name
// record; the first one wins. The scan stops without a name at a short header, a negative length,
// a length beyond the extra field less 2, or data that runs past the end.
struct ZipNameRecord
{
    bool found = false;
    QString text; // UTF-8 after the byte-order mark; empty when the data is the mark alone
};
ZipNameRecord ParseZipNameRecord(const QByteArray& extraField);

// The name of an entry as this program uses it: the name record's text when it has one; the raw
// bytes as UTF-8 when the record is empty or the bytes are valid UTF-8; else the bytes in code page
// 437. Then made fit for the file system (SanitizeFileName).
QString DecodeZipEntryName(const QByteArray& rawName, const QByteArray& extraField);

} // namespace Korvane
