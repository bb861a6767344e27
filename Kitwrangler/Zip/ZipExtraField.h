#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <functional>

namespace Korvane {

// One record of a zip entry's extra field. Two layouts meet there: the standard one (a 16-bit
// little-endian tag and a 16-bit little-endian length, then the data), which zip tools write for the
// zip64 sizes (0x0001), times (0x5455, 0x000A), owners (0x7875), the Unicode path (0x7075) and more;
// and the name record some tools add (the tag bytes D3 D7, a signed 32-bit big-endian length, then
// the data; see ZipEntryName.h).
struct ZipExtraRecord
{
    bool nameRecordLayout = false; // the D3 D7 layout; else the standard one
    quint16 tag = 0;               // a standard record's tag
    QByteArrayView data;           // within the walked field
};

// Standard tags this reader acts on.
const quint16 kZip64ExtraTag = 0x0001;
const quint16 kUnicodePathExtraTag = 0x7075;

// Walks the records of extraField in their order, handing each to visit until it answers false: the
// one walk of the field for every reader of its records, so a record is found wherever it stands.
// The walk ends at a record whose header or data would run past the field's end, or whose name
// record length is negative.
void WalkZipExtraField(const QByteArray& extraField, const std::function<bool(const ZipExtraRecord&)>& visit);

// The data of the first standard record with tag; null when there is none.
QByteArrayView FindZipExtraRecord(const QByteArray& extraField, quint16 tag);

} // namespace Korvane
