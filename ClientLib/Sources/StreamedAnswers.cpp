#include "ClientLib/Sources/StreamedAnswers.h"

#include "Mantlelib/Requests/AnswerReader.h"
#include "Mantlelib/Requests/BasicRequest.h"
#include "XmlVocabulary/XMLKey.h"

#include <QDomElement>
#include <QTextStream>

namespace ClientLib09 {

namespace {

// On a start tag: whether it is the first of its siblings with the name, else skipped.
bool enterFirstNamed(QVCore::AnswerReader& reader, const QByteArray& name, bool& entered)
{
    if (entered || reader.qualifiedName() != name) {
        reader.skipCurrentElement();
        return false;
    }
    entered = true;
    return true;
}

} // namespace

void readAnswerRecords(QVCore::AnswerReader& reader, const AnswerRecordNames& names,
                       const std::function<void(int field, const QString& text)>& field,
                       const std::function<void()>& endRecord)
{
    static const QByteArray resultName = QVCore::XMLKey::RK_REQUEST_RESULT.toUtf8();
    bool resultEntered = false;
    while (reader.readNextStartElement()) {
        if (!enterFirstNamed(reader, resultName, resultEntered))
            continue;
        bool listEntered = false;
        while (reader.readNextStartElement()) {
            if (!enterFirstNamed(reader, names.list, listEntered))
                continue;
            bool recordsBegun = false;
            while (reader.readNextStartElement()) {
                recordsBegun = recordsBegun || reader.qualifiedName() == names.record;
                if (!recordsBegun) {
                    reader.skipCurrentElement();
                    continue;
                }
                while (reader.readNextStartElement()) {
                    const qsizetype at = names.fields.indexOf(reader.qualifiedName());
                    if (at < 0)
                        reader.skipCurrentElement();
                    else
                        field(int(at), QString::fromUtf8(reader.readElementText()));
                }
                endRecord();
            }
        }
    }
}

void readTreeAsStream(QVCore::BasicRequest& request, const QDomElement& answer)
{
    QString text;
    QTextStream stream(&text);
    answer.save(stream, 0);
    QVCore::AnswerReader reader(text.toUtf8());
    if (!reader.readNextStartElement())
        return;
    request.readCompleteAnswer(reader);
    if (!reader.hasError())
        request.deliverCompleteAnswer();
}

} // namespace ClientLib09
