#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QString>

class QDomDocument;

namespace Client09 {

// Custom filter files: "<id>.xml" in the client's data folder, a document of type "Root" whose
// element `Root` (attribute "FilterName") holds the top rule group `Lop` (attribute "op": "and" or
// "or") with rules `Exp` (attributes "attr", "op", "val", "vtype") and nested groups.

// Groups may nest this deep, top group included; the reader, the rules and the editor hold to it.
constexpr int kMaxFilterGroupDepth = 64;

// A filter id is a braced UUID exactly as QUuid writes it, so an id names a file in the data folder
// and nothing else.
bool isCustomFilterId(const QString& id);

// Why a filter file cannot be used: the reader's message and where it stopped (line and column
// count from 1; 0 when the file could not be opened).
struct FilterFileProblem
{
    QString message;
    qint64 line = 0;
    qint64 column = 0;
};

// The document element `Root` of a filter file, or a null element when the file cannot be opened,
// is not well-formed, declares entities or an external document type (nothing is ever fetched or
// expanded), has another document element, or nests more than kMaxFilterGroupDepth groups; then
// `problem` (when given) says why.
QDomElement readCustomFilterFile(const QString& path, FilterFileProblem* problem = nullptr);

// readCustomFilterFile without the reason.
QDomElement loadCustomFilterFile(const QString& path);

// The file's bytes for the document: its document type on a line of its own, then one element per
// line without indentation, attributes in name order (so that the same filter always gives the
// same bytes), UTF-8 without an XML declaration. False for a document nested deeper than a file
// may be.
bool customFilterFileBytes(const QDomDocument& document, QByteArray* bytes);

} // namespace Client09
