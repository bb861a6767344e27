#include "Mantlelib/Fields/InnerXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace QVCore {

namespace {

// Copies the reader's element, end-of-element and text tokens; drops the others.
void copyToken(const QXmlStreamReader& reader, QXmlStreamWriter& writer)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
        writer.writeStartElement(reader.qualifiedName().toString());
        writer.writeAttributes(reader.attributes());
        break;
    case QXmlStreamReader::EndElement:
        writer.writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        writer.writeCharacters(reader.text().toString());
        break;
    default:
        break;
    }
}

// A value that is one element as readInnerXml gives it back, with nothing but white space around it
// (writers end a document with a line break): the white space before, the element, the white space
// after. False for any other text: a declaration, a document type, a comment, another spelling.
bool splitWrittenXml(const QString& value, QString& before, QString& element, QString& after)
{
    const auto isSpace = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    int first = 0;
    while (first < value.size() && isSpace(value.at(first)))
        ++first;
    int end = int(value.size());
    while (end > first && isSpace(value.at(end - 1)))
        --end;
    element = value.mid(first, end - first);
    if (!element.startsWith(QLatin1Char('<')))
        return false;
    QXmlStreamReader reader(element);
    const QString markup = readInnerXml(reader);
    if (reader.hasError() || markup != element)
        return false;
    before = value.left(first);
    after = value.mid(end);
    return true;
}

} // namespace

void writeText(QXmlStreamWriter& writer, const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\r'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(lines.at(i));
    }
}

QString readInnerXml(QXmlStreamReader& reader)
{
    QString text;
    QString markup;
    QXmlStreamWriter writer(&markup);
    bool hasMarkup = false;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            hasMarkup = true;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0)
                return hasMarkup ? markup : text;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        default:
            break;
        }
        copyToken(reader, writer);
    }
    return hasMarkup ? markup : text;
}

void writeInnerXml(QXmlStreamWriter& writer, const QString& value)
{
    QString before;
    QString element;
    QString after;
    if (!splitWrittenXml(value, before, element, after)) {
        writeText(writer, value);
        return;
    }
    writeText(writer, before);
    QXmlStreamReader reader(element);
    while (!reader.atEnd()) {
        reader.readNext();
        copyToken(reader, writer);
    }
    writeText(writer, after);
}

} // namespace QVCore
