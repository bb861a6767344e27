#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QDomElement;

namespace QVCore {
class AnswerReader;
class BasicRequest;
}

namespace ClientLib09 {

// The names of a list answer: the list, its records and the record fields read (as UTF-8).
struct AnswerRecordNames
{
    QByteArray list;
    QByteArray record;
    QList<QByteArray> fields;
};

// Reads a list answer's records from the stream, as the tree readers read them
// (RequestTexts::result and forEachRecord): in the request's first "Result" child, its first child
// named `names.list`, and there the first child named `names.record` and every element after it.
// `field` gets each child of a record whose name is among `names.fields` (its index there and the
// text inside it, that of child elements included), in document order; `endRecord` follows each
// record. The reader stands on the request's start tag and is left on its end tag.
void readAnswerRecords(QVCore::AnswerReader& reader, const AnswerRecordNames& names,
                       const std::function<void(int field, const QString& text)>& field,
                       const std::function<void()>& endRecord);

// A request that reads its answers from the stream reads a tree handed in directly the same way:
// the element's text goes through the request's own reading and, when well-formed, its delivery.
void readTreeAsStream(QVCore::BasicRequest& request, const QDomElement& answer);

} // namespace ClientLib09
