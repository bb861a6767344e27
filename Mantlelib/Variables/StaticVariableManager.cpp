/*
 * Checks texts with variables, writes references back as text, and converts conditions to and from
 * XML. The text side rests on ReferenceParser: its pieces become errors, variables and spans, and
 * references written by referenceText() can be read again to prove that they survive the trip. The
 * catalogue is consulted separately, in checkForUnknownVariables(), so a text can be well-formed
 * and still name unknown variables. On the XML side readCondition() fills a condition step by step
 * and getConditionFromXML() wraps it, so that callers get a complete condition or an empty one.
 */
#include "Mantlelib/Variables/StaticVariableManager.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Fields/InnerXml.h"
#include "Mantlelib/Variables/BaseVariableManager.h"
#include "Mantlelib/Variables/ReferenceParser.h"
#include "Mantlelib/XmlReading.h"
#include "XmlVocabulary/XMLKey.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace QVCore {

bool StaticVariableManager::validateTextProperty(const QString& text, int caret, Variable& current,
                                                 QList<VariableError>& errors, int& spanStart, int& spanEnd,
                                                 QList<Variable>& variables)
{
    // The outputs are reset first, so results of an earlier call do not linger. The span starts
    // out empty at the caret and stays so when the caret is in no reference.
    current = Variable();
    errors.clear();
    variables.clear();
    spanStart = spanEnd = caret;
    const QList<ReferenceParser::Piece> pieces = ReferenceParser::parse(text);
    for (const ReferenceParser::Piece& piece : pieces) {
        if (piece.faulty) {
            // The piece's end becomes a length here, and the error carries its own copy of the
            // faulty text.
            errors.append(VariableError {piece.fault, piece.start, piece.end - piece.start,
                                         text.mid(piece.start, piece.end - piece.start)});
        } else if (piece.isReference()) {
            variables.append(piece.variable);
            // Strictly inside: for "[Job.Name]" at 0 to 10 the caret positions 1 to 9 count, 0 and
            // 10 do not. Between two adjoining references the caret therefore belongs to neither.
            if (piece.start < caret && caret < piece.end) {
                current = piece.variable;
                spanStart = piece.start;
                spanEnd = piece.end;
            }
        }
    }
    return errors.isEmpty();
}

// Gives start and end offsets, the end past the "]". Plain runs and faulty references are left
// out.
QList<std::pair<int, int>> StaticVariableManager::referenceSpans(const QString& text)
{
    QList<std::pair<int, int>> spans;
    const QList<ReferenceParser::Piece> pieces = ReferenceParser::parse(text);
    for (const ReferenceParser::Piece& piece : pieces) {
        if (piece.isReference())
            spans.append({piece.start, piece.end});
    }
    return spans;
}

// Turns an error into a message. Positions are counted from 0 in the error and from 1 in the
// message. A text of 60 units is shown whole; one of 61 is cut to 57 plus three dots, again 60.
QString StaticVariableManager::formatVariableError(const VariableError& error, const QString& propertyName)
{
    // Long references are cut so that a message stays one readable line.
    const QString shown = error.text.size() > 60 ? error.text.left(57) + QStringLiteral("...") : error.text;
    QString message;
    switch (error.kind) {
    case VariableError::MissingClosingBracket:
        // The text is not quoted in this case: an unclosed reference runs to the end of the whole
        // text, so its position says more.
        message = StaticVariableManager::tr(
            "the variable reference at position %1 is not closed with \"]\" (a literal \"[\" is written \"[[\")")
                      .arg(error.position + 1);
        break;
    case VariableError::InvalidVariableName:
        message = StaticVariableManager::tr("invalid variable name in \"%1\" at position %2")
                      .arg(shown)
                      .arg(error.position + 1);
        break;
    case VariableError::InvalidArgument:
        message = StaticVariableManager::tr("invalid arguments in \"%1\" at position %2")
                      .arg(shown)
                      .arg(error.position + 1);
        break;
    }
    // This form of arg() fills both places in one pass, so a "%2" inside the property name is not
    // taken for a place to fill.
    return propertyName.isEmpty() ? message : StaticVariableManager::tr("%1: %2").arg(propertyName, message);
}

namespace {

// The full name as references write it: the IPTC group spelt "Iptc".
QString writtenFullName(const QString& fullName)
{
    // Must follow the same rule as the parser, which also folds the group name; otherwise a
    // reference written for "IPTC.City" would not compare equal to the one read back.
    const qsizetype dot = fullName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fullName : BaseVariableManager::writtenGroupName(fullName.left(dot)) + fullName.mid(dot);
}

} // namespace

// Gives, for example, `[Job.PrivateData:Key="a"]`; without arguments the colon is left out too.
// Values go in unescaped, since the grammar has no escape for them, so a caller with free values
// should ask argumentValueFault() or referenceReadsBack().
QString StaticVariableManager::referenceText(const Variable& variable)
{
    QString text = QLatin1Char('[') + writtenFullName(variable.fullName);
    QStringList items;
    for (const Argument& argument : variable.arguments)
        items << argument.name + QStringLiteral("=\"") + argument.value + QLatin1Char('"');
    if (!items.isEmpty())
        text += QLatin1Char(':') + items.join(QLatin1Char(','));
    return text + QLatin1Char(']');
}

namespace {

// The variable the reader finds in `text` when the text is one reference alone; none otherwise.
std::optional<Variable> readAlone(const QString& text)
{
    const QList<ReferenceParser::Piece> pieces = ReferenceParser::parse(text);
    // The start needs no test: pieces cover the text from 0, so a single one begins there.
    if (pieces.size() != 1 || !pieces.first().isReference() || pieces.first().end != text.size())
        return std::nullopt;
    return pieces.first().variable;
}

} // namespace

QString StaticVariableManager::argumentValueFault(const QString& value)
{
    // What stands before or after the item does not change where its value ends: only the value and
    // its own closing quote do. So one item in a reference of its own is the whole test.
    const QString written = referenceText(Variable(QStringLiteral("Job.Name"), {{QStringLiteral("Value"), value}}));
    // The fixed part `[Job.Name:Value="` holds no earlier quote, so the first one found opens the
    // value, which begins at 17 whatever it contains.
    const int valueStart = int(written.indexOf(QLatin1Char('"'))) + 1;
    // An end is always found, because the closing quote is followed by "]". The subtraction makes
    // the offset relative to the value, so a harmless value gives its own size.
    const int quote = ReferenceParser::valueEnd(written, valueStart) - valueStart;
    if (quote == value.size())
        return QString();
    // The reader ends the value at an earlier quote; what follows that quote makes it an end: "]",
    // or "," with the next item's name and `="` (the closing quote may complete it).
    const QString rest = written.mid(valueStart + quote + 1);
    // For the value `a",B=` the quote is at 1 and `rest` is `,B="]`. The "=" stands at 2, so
    // left(4) gives `,B="`, whose last character is the closing quote itself. For `a"]b` the text
    // after the quote starts with "]", and that alone is reported.
    const qsizetype equals = rest.indexOf(QLatin1Char('='));
    const QString follows = rest.startsWith(QLatin1Char(']')) ? rest.left(1) : rest.left(equals + 2);
    // The position counts whole characters, not UTF-16 units: toUcs4() makes one entry of a
    // surrogate pair. Adding 1 makes the quote in `a"]b` number 2.
    return tr("The value cannot go into a variable reference as it is: its \" at position %1 is followed by %2, "
              "which ends a value there, so the rest would be read as something else.")
        .arg(QStringView(value).left(quote).toUcs4().size() + 1)
        .arg(follows);
}

bool StaticVariableManager::referenceReadsBack(const Variable& variable)
{
    const std::optional<Variable> read = readAlone(referenceText(variable));
    // Compared with the folded name, since that is what the reader returns; "IPTC.City" itself
    // would never match. Arguments must come back with the same names, values and order.
    return read && *read == Variable(writtenFullName(variable.fullName), variable.arguments);
}

// True means that something is unknown, the opposite sense of validateTextProperty(), where true
// means no errors. A variable used twice is listed twice.
bool StaticVariableManager::checkForUnknownVariables(const QList<Variable>& variables, QList<Variable>& unknown)
{
    unknown.clear();
    const BaseVariableManager* catalogue = BaseVariableManager::instance();
    for (const Variable& variable : variables) {
        VariableDescription description;
        if (!catalogue->findVariable(variable.fullName, description))
            unknown.append(variable);
    }
    return !unknown.isEmpty();
}

namespace {

bool readNumber(const QXmlStreamAttributes& attributes, const QString& name, int& number)
{
    // A missing attribute counts as 0 and is no error, so an absent precedence means AndFirst and
    // an absent connector number means And. An attribute that is present but empty or not a whole
    // number fails.
    if (!attributes.hasAttribute(name)) {
        number = 0;
        return true;
    }
    bool ok = false;
    number = attributes.value(name).toInt(&ok);
    return ok;
}

// Reads one ConditionItem element; the reader stands on its start.
bool readItem(QXmlStreamReader& reader, ConditionItem& item, QString& error)
{
    // Taken before the reader moves on, because attributes() describes the current element only.
    const QXmlStreamAttributes attributes = reader.attributes();
    if (!readNumber(attributes, XMLKey::VC_VAROPERATION, item.comparisonOperator)
        || !readNumber(attributes, XMLKey::VC_VALUETYPE, item.valueKind)
        || !readNumber(attributes, XMLKey::VC_VARTYPE, item.dataType)) {
        error = StaticVariableManager::tr("A condition line holds a number that is not a whole number.");
        return false;
    }
    // The children may come in either order, and a repeated one replaces the earlier text. Unknown
    // children are skipped whole, which keeps the loop at this level. readElementText() raises a
    // reader error when it meets a nested element.
    while (reader.readNextStartElement()) {
        if (reader.name() == XMLKey::VC_LEFTSIDEEXPRESSION)
            item.leftSide = reader.readElementText();
        else if (reader.name() == XMLKey::VC_COMPARISONVALUE)
            item.value = reader.readElementText();
        else
            reader.skipCurrentElement();
    }
    // The loop ends in the same way at the item's end tag and at an error, so the two must be told
    // apart here.
    if (reader.hasError())
        error = StaticVariableManager::tr("The condition is not readable XML: %1").arg(reader.errorString());
    return !reader.hasError();
}

bool readCondition(const QString& text, Condition& condition, QString& error)
{
    // Checked before the reader is created, so a text beyond the bounds is not parsed at all.
    if (GXmlBounds::exceedsXmlBounds(text)) {
        error = StaticVariableManager::tr("The condition is not readable XML.");
        return false;
    }
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement() || reader.name() != XMLKey::VC_CONDITION) {
        // Broken XML is reported with the reader's own message; well-formed XML with another root
        // element is simply no condition.
        error = reader.hasError()
            ? StaticVariableManager::tr("The condition is not readable XML: %1").arg(reader.errorString())
            : StaticVariableManager::tr("The text is not a condition.");
        return false;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    if (!readNumber(attributes, XMLKey::VC_PRECEDENCE, condition.precedence)) {
        error = StaticVariableManager::tr("The condition's precedence is not a whole number.");
        return false;
    }
    while (reader.readNextStartElement()) {
        // Items and operators may come in either order, since their match is checked after
        // reading. Other elements are skipped.
        if (reader.name() == XMLKey::VC_ITEMS) {
            while (reader.readNextStartElement()) {
                if (reader.name() != XMLKey::VC_CONDITIONITEMS) {
                    reader.skipCurrentElement();
                    continue;
                }
                ConditionItem item;
                if (!readItem(reader, item, error))
                    return false;
                condition.items.append(item);
            }
        } else if (reader.name() == XMLKey::VC_OPERATORS) {
            while (reader.readNextStartElement()) {
                if (reader.name() == XMLKey::VC_OPERATIONITEM) {
                    int connector = 0;
                    if (!readNumber(reader.attributes(), XMLKey::VC_OPERATIONNUM, connector)) {
                        error = StaticVariableManager::tr("A connector of the condition is not a whole number.");
                        return false;
                    }
                    condition.connectors.append(connector);
                }
                // Needed for known entries too: reading attributes leaves the reader on the start
                // tag. Without the skip, the next readNextStartElement() would meet that entry's
                // end tag, return false and end the loop after the first connector.
                reader.skipCurrentElement();
            }
        } else {
            reader.skipCurrentElement();
        }
    }
    // The loops above also stop at a reading error, so what was collected may be incomplete until
    // this test has passed.
    if (!readsToEndWithoutError(reader)) {
        error = StaticVariableManager::tr("The condition is not readable XML: %1").arg(reader.errorString());
        return false;
    }
    // Two items without a connector, or a precedence of 2, read well as numbers but are refused
    // here.
    if (!condition.isValid()) {
        error = StaticVariableManager::tr("The condition's lines and connectors do not fit together.");
        return false;
    }
    return true;
}

} // namespace

bool StaticVariableManager::getConditionFromXML(const QString& text, Condition& condition, QString& error)
{
    condition = Condition();
    error.clear();
    // An empty or blank text stands for the condition without items and succeeds, whereas other
    // text that is not XML is an error.
    if (text.trimmed().isEmpty())
        return true;
    if (readCondition(text, condition, error))
        return true;
    // readCondition() may have stored items before it failed; clearing them keeps half a condition
    // from reaching the caller.
    condition = Condition();
    return false;
}

// Writes what it is given without calling isValid(), so a condition with mismatched connectors is
// written here and refused when read. Without items both containers are still written, empty.
QString StaticVariableManager::getXMLfromCondition(const Condition& condition)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartElement(XMLKey::VC_CONDITION);
    writer.writeAttribute(XMLKey::VC_PRECEDENCE, QString::number(condition.precedence));
    writer.writeStartElement(XMLKey::VC_ITEMS);
    for (const ConditionItem& item : condition.items) {
        writer.writeStartElement(XMLKey::VC_CONDITIONITEMS);
        writer.writeAttribute(XMLKey::VC_VAROPERATION, QString::number(item.comparisonOperator));
        writer.writeAttribute(XMLKey::VC_VALUETYPE, QString::number(item.valueKind));
        writer.writeAttribute(XMLKey::VC_VARTYPE, QString::number(item.dataType));
        writer.writeStartElement(XMLKey::VC_LEFTSIDEEXPRESSION);
        writeText(writer, item.leftSide);
        writer.writeEndElement();
        writer.writeStartElement(XMLKey::VC_COMPARISONVALUE);
        writeText(writer, item.value);
        writer.writeEndElement();
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeStartElement(XMLKey::VC_OPERATORS);
    for (int connector : condition.connectors) {
        // The tag stays open for attributes until the next element is written, so the attribute
        // must follow at once and no writeEndElement() belongs to it.
        writer.writeEmptyElement(XMLKey::VC_OPERATIONITEM);
        writer.writeAttribute(XMLKey::VC_OPERATIONNUM, QString::number(connector));
    }
    writer.writeEndElement();
    writer.writeEndElement();
    // Formatting puts a line break before the root when no declaration precedes it.
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return text;
}

} // namespace QVCore
