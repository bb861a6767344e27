/*
 * Reads custom filter files into DOM elements and turns filter documents back into bytes. Reading
 * goes through ever costlier stages: the bounds on size and attributes, a streaming pass over the
 * tokens, and only then the DOM; the first stage that fails fills in the problem and gives a null
 * element. Writing walks the DOM recursively into a stream writer. Both directions hold to the
 * same element depth, so a document too deep to be read back is not written either.
 */
#include "Client/FiltersPane/CustomFilterFile.h"

#include "Foundation/QtBridge/GflXmlBounds.h"

#include <QDomDocument>
#include <QFile>
#include <QObject>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Client09 {

namespace {

const QString kRootName = QStringLiteral("Root");
// `Root`, the groups, and a rule inside the deepest group.
constexpr int kMaxElementDepth = kMaxFilterGroupDepth + 2;

FilterFileProblem problemAt(const QXmlStreamReader& reader, const QString& message)
{
    return {message, reader.lineNumber(), reader.columnNumber()};
}

// Reads the file without building anything, so that a document that would make the DOM expand
// entities or recurse deeply is refused before it is built. True when the DOM may read it.
bool checkFilterDocument(const QByteArray& bytes, FilterFileProblem* problem)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // A bare document type such as the one customFilterFileBytes() writes passes; one with
        // entities, notations or an external id does not.
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty() || !reader.notationDeclarations().isEmpty()
                || !reader.dtdSystemId().isEmpty() || !reader.dtdPublicId().isEmpty()) {
                *problem = problemAt(reader, QObject::tr("entity and external declarations are not allowed"));
                return false;
            }
            break;
        case QXmlStreamReader::StartElement:
            // The count goes up inside the condition, before the comparison, so it also counts the
            // elements whose name is not looked at.
            if (++depth == 1 && reader.name() != kRootName) {
                *problem = problemAt(reader, QObject::tr("the document element is %1, not Root").arg(reader.name()));
                return false;
            }
            // With 64 groups the limit is 66: Root stands at depth 1, the groups at 2 to 65, and a
            // rule in the deepest group at 66. An element at 67 is refused.
            if (depth > kMaxElementDepth) {
                *problem = problemAt(reader, QObject::tr("the rules nest deeper than %1 groups").arg(kMaxFilterGroupDepth));
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        // Predefined entities, such as the one for an ampersand, arrive as ordinary characters and
        // do not end up here.
        case QXmlStreamReader::EntityReference:
            *problem = problemAt(reader, QObject::tr("entity references are not allowed"));
            return false;
        default:
            break;
        }
    }
    // A syntax error gives an invalid token, which falls into the default case and ends the loop,
    // so it has to be asked for afterwards.
    if (reader.hasError()) {
        *problem = problemAt(reader, reader.errorString());
        return false;
    }
    return true;
}

// Writes one node and, for an element, everything below it. A false from any depth is passed
// straight up and ends the whole write.
bool writeFilterNode(QXmlStreamWriter& writer, const QDomNode& node, int depth)
{
    switch (node.nodeType()) {
    case QDomNode::ElementNode: {
        if (depth > kMaxElementDepth)
            return false;
        const QDomElement element = node.toElement();
        writer.writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        QList<QDomAttr> sorted;
        for (int i = 0; i < attributes.count(); ++i)
            sorted.append(attributes.item(i).toAttr());
        // QDom promises no attribute order, so without the sort the same rule could be written
        // differently each time. A rule comes out as attr, op, val, vtype.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QDomAttr& left, const QDomAttr& right) { return left.name() < right.name(); });
        for (const QDomAttr& attribute : sorted)
            writer.writeAttribute(attribute.name(), attribute.value());
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!writeFilterNode(writer, child, depth + 1))
                return false;
        }
        writer.writeEndElement();
        return true;
    }
    case QDomNode::TextNode: writer.writeCharacters(node.nodeValue()); return true;
    case QDomNode::CDATASectionNode: writer.writeCDATA(node.nodeValue()); return true;
    case QDomNode::CommentNode: writer.writeComment(node.nodeValue()); return true;
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction instruction = node.toProcessingInstruction();
        writer.writeProcessingInstruction(instruction.target(), instruction.data());
        return true;
    }
    // Other node kinds are left out without failing the write; the document type is written by
    // customFilterFileBytes() itself.
    default: return true;
    }
}

} // namespace

bool customFilterFileBytes(const QDomDocument& document, QByteArray* bytes)
{
    // Everything goes into a local buffer first, so the caller's bytes stay as they were when the
    // document is refused.
    QByteArray written;
    QXmlStreamWriter writer(&written);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(0);
    // Only the name of the document type is carried over. Any declarations inside it are dropped,
    // as the reader would refuse entities and notations.
    if (!document.doctype().name().isEmpty())
        writer.writeDTD(QStringLiteral("<!DOCTYPE %1>").arg(document.doctype().name()));
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!writeFilterNode(writer, node, 1))
            return false;
    }
    writer.writeEndDocument();
    // The writer breaks lines before elements: the file starts with its first line and ends with
    // one line break.
    *bytes = written.trimmed();
    // A document that gives no output stays empty instead of becoming a lone line break.
    if (!bytes->isEmpty())
        bytes->append('\n');
    return true;
}

bool isCustomFilterId(const QString& id)
{
    // fromString() also takes other spellings, for example without braces or in upper case, and
    // gives a null UUID for text it cannot parse. Comparing with the text written back leaves one
    // spelling per id, and so one file name.
    const QUuid uuid = QUuid::fromString(id);
    return !uuid.isNull() && uuid.toString(QUuid::WithBraces) == id;
}

QDomElement readCustomFilterFile(const QString& path, FilterFileProblem* problem)
{
    FilterFileProblem ignored;
    // Lets every failure below store its reason without asking whether the caller wants it.
    FilterFileProblem& reason = problem ? *problem : ignored;
    // A file past the size bound (hundreds of thousands of rules) would take seconds and gigabytes
    // to show; one with an element past the attribute bound, seconds to parse.
    QByteArray bytes;
    QString message;
    if (!GXmlBounds::readLocalXmlFile(path, &bytes, &message)) {
        reason = {message, 0, 0};
        return QDomElement();
    }
    if (GXmlBounds::hasElementWithTooManyAttributes(QByteArrayView(bytes))) {
        reason = {GXmlBounds::tooManyAttributesMessage(), 0, 0};
        return QDomElement();
    }
    // Has to come before setContent(), which builds the whole tree and would expand entities while
    // doing so.
    if (!checkFilterDocument(bytes, &reason))
        return QDomElement();

    QDomDocument document(kRootName);
    int line = 0;
    int column = 0;
    // Namespace processing is off, so element and attribute names stay as they are written in the
    // file.
    if (!document.setContent(bytes, false, &message, &line, &column)) {
        reason = {message, line, column};
        return QDomElement();
    }
    // QDom nodes are reference counted, so the element and its children outlive the local
    // document.
    return document.documentElement();
}

QDomElement loadCustomFilterFile(const QString& path)
{
    return readCustomFilterFile(path);
}

} // namespace Client09
