/*
 * Carries a database query between its members, an XML element and a variable. Reading XML starts
 * with a bounds check on the text and fills the members only after the rest has been read without
 * error, so a broken text never leaves half a query behind.
 */
#include "Mantlelib/Records/DBRequestInfo.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Fields/InnerXml.h"
#include "Mantlelib/MantleKeys.h"
#include "Mantlelib/XmlReading.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace QVCore {

DBRequestInfo::DBRequestInfo(const QString& text)
{
    if (GXmlBounds::exceedsXmlBounds(text))
        return;
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String(MantleKeys::DBREQUEST))
        return;
    const QString readConnection = reader.attributes().value(QLatin1String(MantleKeys::DB_CONNECTION)).toString();
    // This moves the reader on to the end tag, so the attribute has to be taken before it. Text
    // inside child elements is left out of the statement.
    const QString readStatement = reader.readElementText(QXmlStreamReader::SkipChildElements);
    if (!readsToEndWithoutError(reader))
        return;
    connection = readConnection;
    statement = readStatement;
}

// The variable's name is not looked at; only the two arguments count.
DBRequestInfo::DBRequestInfo(const Variable& variable)
    : connection(variable.getArgValue(QLatin1String(MantleKeys::DB_CONNECTION)))
    , statement(variable.getArgValue(QLatin1String(MantleKeys::DB_SQL)))
{
}

Variable DBRequestInfo::ToVariable() const
{
    return Variable(QLatin1String(MantleKeys::DB_QUERY_VARIABLE),
                    {{QLatin1String(MantleKeys::DB_CONNECTION), connection}, {QLatin1String(MantleKeys::DB_SQL), statement}});
}

QString DBRequestInfo::ToString() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QLatin1String(MantleKeys::DBREQUEST));
    writer.writeAttribute(QLatin1String(MantleKeys::DB_CONNECTION), connection);
    // Line ends as typed: a raw carriage return would read back as a line feed.
    writeText(writer, statement);
    writer.writeEndElement();
    return text;
}

} // namespace QVCore
