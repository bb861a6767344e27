/*
 * Parses XML with libxml2 and hands out light handles to the document, its nodes, elements and
 * attributes. SDocument::setContent must succeed first; it puts the tree and its derived data into
 * one DocumentData that the handles share, so the tree lives until the last handle goes.
 * Navigation reads the C tree directly, while XPath calls first fetch the prefix map from
 * createDefaultMap, built on first use under a mutex. Element lines past libxml2's 16-bit field
 * come from a lexical pass made at load time. Handles without a node answer with empty values, -1
 * or false.
 */
#include "Mantlelib/Xml/SDocument.h"

#include "Foundation/QtBridge/GflXmlBounds.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace QVCore {

namespace XmlDetail {

// Owns one parsed tree. Calling setContent again on an SDocument only drops that object's pointer,
// so handles into the former tree stay usable.
struct DocumentData
{
    explicit DocumentData(xmlDocPtr document)
        : document(document)
    {
    }
    ~DocumentData() { xmlFreeDoc(document); }
    // A copy would free the same tree twice.
    DocumentData(const DocumentData&) = delete;
    DocumentData& operator=(const DocumentData&) = delete;

    xmlDocPtr document;
    // The text that was read when it was the formatted text; empty otherwise.
    QByteArray formattedText;
    // Start lines of elements past libxml2's 16-bit line field.
    QHash<const xmlNode*, long> bigLines;
    // Guards defaultMap alone; the other fields are filled in setContent before the object is
    // shared.
    QMutex mutex;
    // Unset until the first scan. An empty map is a valid result, so a document without namespaces
    // is scanned only once too.
    std::optional<SMap> defaultMap;
};

} // namespace XmlDetail

namespace {

// No network, no entity substitution (NOENT), no external DTD (DTDLOAD); line numbers past 65535
// kept; white space between elements dropped, as a tree of the document shows no such text.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOBLANKS;
// Operations an XPath evaluation may take: far above what a path into a real dataset needs, low
// enough that an expression typed by mistake (nested "//" steps) ends in an error within moments
// instead of freezing the dialog.
constexpr unsigned long kXPathOperationLimit = 20000000;

// XPath 1.0 takes an unprefixed name as being in no namespace, so elements of the default
// namespace are reached through a prefix, as in "default_torvex_ns:item".
const char kDefaultNamespaceKey[] = "default_torvex_ns";
// A second, shorter prefix for the same default namespace, unless the document declares this
// prefix itself.
const char kJdfPrefix[] = "jdf";

// Copies the text and leaves the pointer with its owner; use it for strings that belong to the
// tree.
QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// For strings libxml2 allocated for the caller: copies, then frees. A pointer into the tree, such
// as a node's name, must go to fromXml instead, or it would be freed twice.
QString takeXml(xmlChar* text)
{
    const QString result = fromXml(text);
    xmlFree(text);
    return result;
}

// Keep the result in a named variable while libxml2 reads its constData(); the pointer dies with
// the array.
QByteArray toXml(const QString& text)
{
    return text.toUtf8();
}

// Collects libxml2's first error message while it lives, so that nothing goes to the standard error.
class ErrorCollector
{
public:
    // The handler is a libxml2 setting outside this object, and the destructor clears it rather
    // than restoring an earlier one, so the lifetimes of two collectors on a thread must not
    // overlap.
    ErrorCollector() { xmlSetStructuredErrorFunc(this, &ErrorCollector::collect); }
    ~ErrorCollector() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    // libxml2 holds this object's address as the handler's data, so a copy would not be the one
    // that receives messages.
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    QString message() const { return m_message; }
    static void collect(void* data, xmlErrorPtr error)
    {
        auto* self = static_cast<ErrorCollector*>(data);
        if (self->m_message.isEmpty() && error && error->message) {
            self->m_message = QString::fromUtf8(error->message).trimmed();
            if (error->line > 0)
                self->m_message = QCoreApplication::translate("QVCore::SDocument", "line %1: %2")
                                      .arg(error->line)
                                      .arg(self->m_message);
        }
    }

private:
    QString m_message;
};

void initializeLibxml()
{
    // A static local is initialized once, even when several threads load their first document
    // together.
    static const bool initialized = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialized;
}

// The next node in document order below `root` (children first), not entering entity references
// (their children are the entity's declaration) or the document type.
xmlNodePtr nextInTree(xmlNodePtr node, const xmlNode* root)
{
    // An attribute's children are the pieces of its value, so they are not walked either.
    if (node->children && node->type != XML_ENTITY_REF_NODE && node->type != XML_DTD_NODE
        && node->type != XML_ATTRIBUTE_NODE)
        return node->children;
    // Climbs until some ancestor has a next sibling. In <a><b/><c/></a>, b leads to c; from c the
    // climb passes a, meets `root` and ends with null.
    while (node && node != root) {
        if (node->next)
            return node->next;
        node = node->parent;
    }
    return nullptr;
}

// Start lines of the elements, from a lexical pass over well-formed text: the n-th start tag is the
// n-th element in document order (entity content lies in the document type, which is passed over).
QList<long> startTagLines(const QByteArray& text)
{
    QList<long> lines;
    long line = 1;
    const char* at = text.constData();
    const char* const end = at + text.size();
    // Moves past the next `close`, counting line feeds on the way; without one it stops at the end
    // of the text.
    auto skipTo = [&](const char* close) {
        const qsizetype length = qsizetype(std::strlen(close));
        while (at < end && !(end - at >= length && std::memcmp(at, close, std::size_t(length)) == 0)) {
            if (*at == '\n')
                ++line;
            ++at;
        }
        at = at + length < end ? at + length : end;
    };
    // Moves past the ">" that ends a tag. One inside a quoted value does not count: <a t="x>y">
    // ends at its second ">".
    auto skipTag = [&] {
        char quote = 0;
        while (at < end && (quote || *at != '>')) {
            if (*at == '\n')
                ++line;
            if (quote && *at == quote)
                quote = 0;
            else if (!quote && (*at == '"' || *at == '\''))
                quote = *at;
            ++at;
        }
        if (at < end)
            ++at;
    };
    while (at < end) {
        if (*at == '\n') {
            ++line;
            ++at;
            continue;
        }
        if (*at != '<') {
            ++at;
            continue;
        }
        const qsizetype left = end - at;
        // Comments and CDATA sections must be tested before the general "<!" branch, which would
        // take them for a document type.
        if (left >= 4 && std::memcmp(at, "<!--", 4) == 0) {
            skipTo("-->");
        } else if (left >= 9 && std::memcmp(at, "<![CDATA[", 9) == 0) {
            skipTo("]]>");
        } else if (left >= 2 && at[1] == '?') {
            skipTo("?>");
        } else if (left >= 2 && at[1] == '!') {
            // The document type: its internal subset may hold markup of its own.
            int depth = 0;
            char quote = 0;
            // Only a ">" outside quotes and brackets ends the document type. In <!DOCTYPE a
            // [<!ENTITY e "<b/>">]> the first is quoted, the second stands at depth 1, and the
            // third ends it.
            while (at < end && (quote || depth > 0 || *at != '>')) {
                if (*at == '\n')
                    ++line;
                if (quote && *at == quote)
                    quote = 0;
                else if (!quote && (*at == '"' || *at == '\''))
                    quote = *at;
                else if (!quote && *at == '[')
                    ++depth;
                else if (!quote && *at == ']')
                    --depth;
                ++at;
            }
            if (at < end)
                ++at;
        } else if (left >= 2 && at[1] == '/') {
            skipTag();
        } else {
            lines.append(line);
            skipTag();
        }
    }
    return lines;
}

void recordBigLines(XmlDetail::DocumentData& data, const QByteArray& text)
{
    // With at most 65533 line feeds the last line is 65534, still below the 65535 at which
    // lineNumber turns to this table.
    if (text.count('\n') < 65534)
        return;
    // `text` must be the very bytes the tree was parsed from, since tags and elements are matched
    // by order alone.
    const QList<long> lines = startTagLines(text);
    qsizetype index = 0;
    // xmlDoc begins with the same fields as xmlNode (type, children, parent, next), which is what
    // makes this cast usable for the walk.
    const xmlNode* root = reinterpret_cast<const xmlNode*>(data.document);
    for (xmlNodePtr node = data.document->children; node && index < lines.size(); node = nextInTree(node, root)) {
        if (node->type == XML_ELEMENT_NODE)
            data.bigLines.insert(node, lines[index++]);
    }
}

// The caller owns the returned tree. On null, `error` is filled; on success it is left alone, even
// if a warning was collected.
xmlDocPtr readDocument(const QByteArray& content, QString& error)
{
    ErrorCollector errors;
    xmlDocPtr document = xmlReadMemory(content.constData(), int(content.size()), nullptr, nullptr, kParseOptions);
    if (!document)
        error = errors.message().isEmpty() ? QCoreApplication::translate("QVCore::SDocument", "not well-formed XML")
                                           : errors.message();
    return document;
}

// Indents the tree and writes it as UTF-8, whatever encoding was read. libxml2 adds no indentation
// inside elements with text children, so the parser's dropping of blank nodes is what lets
// indented input be laid out anew.
QByteArray formatDocument(xmlDocPtr document)
{
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document, &memory, &size, "UTF-8", 1);
    QByteArray text(reinterpret_cast<const char*>(memory), size);
    xmlFree(memory);
    return text;
}

// Uses the prefix as written in the document, so two prefixes for one namespace give different
// names; an element in the default namespace has its bare name.
QString qualifiedName(const xmlNs* ns, const xmlChar* name)
{
    const QString local = fromXml(name);
    return ns && ns->prefix ? fromXml(ns->prefix) + QLatin1Char(':') + local : local;
}

} // namespace

// ---- SNode ----

SNode::SNode(std::shared_ptr<XmlDetail::DocumentData> document, _xmlNode* node)
    : m_document(std::move(document))
    , m_node(node)
{
}

bool SNode::isDocument() const
{
    return m_node && (m_node->type == XML_DOCUMENT_NODE || m_node->type == XML_HTML_DOCUMENT_NODE);
}

bool SNode::isElement() const
{
    return m_node && m_node->type == XML_ELEMENT_NODE;
}

// CDATA sections count as text here, though nodeName tells the two apart.
bool SNode::isText() const
{
    return m_node && (m_node->type == XML_TEXT_NODE || m_node->type == XML_CDATA_SECTION_NODE);
}

QString SNode::nodeName() const
{
    if (!m_node)
        return QString();
    switch (m_node->type) {
    case XML_ELEMENT_NODE:
        return qualifiedName(m_node->ns, m_node->name);
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return QStringLiteral("#document");
    // Processing instructions give their target, entity references the entity's name.
    default:
        return fromXml(m_node->name);
    }
}

QString SNode::nodeValue() const
{
    if (!m_node)
        return QString();
    switch (m_node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return fromXml(m_node->content);
    // Only direct text and CDATA children are joined: <a>x<b>y</b>z</a> gives "xz". References to
    // declared entities stay nodes of their own and add nothing.
    case XML_ELEMENT_NODE: {
        QString text;
        for (xmlNodePtr child = m_node->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
                text += fromXml(child->content);
        }
        return text;
    }
    default:
        return QString();
    }
}

// The filter is compared with nodeName, so it needs the prefix where there is one and may also be
// "#text" or "#comment". An empty filter accepts all kinds but the document type.
QList<SNode> SNode::childNodes(const QString& nameFilter) const
{
    QList<SNode> children;
    // The children of an entity reference are the entity's declaration, not content at this place.
    if (!m_node || m_node->type == XML_ENTITY_REF_NODE || m_node->type == XML_ATTRIBUTE_NODE)
        return children;
    for (xmlNodePtr child = m_node->children; child; child = child->next) {
        if (child->type == XML_DTD_NODE)
            continue;
        SNode node(m_document, child);
        if (nameFilter.isEmpty() || node.nodeName() == nameFilter)
            children.append(node);
    }
    return children;
}

// A top-level node has the document node as its parent; the document node itself gives an empty
// node.
SNode SNode::parentNode() const
{
    return m_node && m_node->parent ? SNode(m_document, m_node->parent) : SNode();
}

// Searches backwards, nearest first, passing over text and comments. In <r><a/><b/><c/></r>, from
// c, an empty name finds b and "a" finds a.
SNode SNode::previousSiblingElement(const QString& name) const
{
    if (!m_node)
        return SNode();
    for (xmlNodePtr sibling = m_node->prev; sibling; sibling = sibling->prev) {
        if (sibling->type != XML_ELEMENT_NODE)
            continue;
        SNode node(m_document, sibling);
        if (name.isEmpty() || node.nodeName() == name)
            return node;
    }
    return SNode();
}

SElement SNode::toElement() const
{
    return isElement() ? SElement(m_document, m_node) : SElement();
}

// The SDocument constructor reads through the pointer, so an empty handle must not reach it.
SDocument SNode::getOwnerDocument() const
{
    return m_document ? SDocument(m_document) : SDocument();
}

// An XPath such as /a/b[2]. libxml2 writes "*" for an element in a default namespace, as such a
// name cannot be expressed without a prefix.
QString SNode::nodePath() const
{
    return m_node ? takeXml(xmlGetNodePath(m_node)) : QString();
}

long SNode::lineNumber() const
{
    // A document node is really an xmlDoc, which has no line field where xmlNode has one.
    if (!m_node || isDocument())
        return -1;
    // The field holds at most 65535, so this value means "65535 or later" and the table decides.
    // Without an entry, libxml2's own answer is used.
    if (m_node->type == XML_ELEMENT_NODE && m_node->line == 65535) {
        const auto found = m_document->bigLines.constFind(m_node);
        if (found != m_document->bigLines.constEnd())
            return found.value();
    }
    return xmlGetLineNo(m_node);
}

// Runs from the root element down to this node, which is last; the document node is left out, so
// its own chain is empty.
QList<SNode> SNode::nodeAncestry() const
{
    QList<SNode> chain;
    for (xmlNodePtr node = m_node; node && node->type != XML_DOCUMENT_NODE && node->type != XML_HTML_DOCUMENT_NODE;
         node = node->parent)
        chain.prepend(SNode(m_document, node));
    return chain;
}

namespace {

// Frees the XPath object on every return path. Its node set only points into the tree, so element
// and text nodes outlive it.
struct XPathResult
{
    xmlXPathObjectPtr object = nullptr;
    QString error;

    XPathResult() = default;
    XPathResult(const XPathResult&) = delete;
    XPathResult& operator=(const XPathResult&) = delete;
    ~XPathResult() { xmlXPathFreeObject(object); }
};

// Installed on the XPath context, with the result's error string as `data`. The first message is
// kept.
void collectXPathError(void* data, xmlErrorPtr error)
{
    auto* message = static_cast<QString*>(data);
    if (message->isEmpty() && error && error->message)
        *message = QString::fromUtf8(error->message).trimmed();
}

// Afterwards either result.object is set and the error is empty, or the object is null and the
// error has a text. Each call builds its own context.
void evaluate(const std::shared_ptr<XmlDetail::DocumentData>& document, xmlNodePtr node, const SMap& namespaces,
              const QString& expression, XPathResult& result)
{
    // Catches messages that go to libxml2's general handler instead of the context's; they serve
    // as the fallback error text.
    ErrorCollector stray;
    xmlXPathContextPtr context = xmlXPathNewContext(document->document);
    if (!context) {
        result.error = QCoreApplication::translate("QVCore::SDocument", "out of memory");
        return;
    }
    // Relative paths start at this node.
    context->node = node;
    context->opLimit = kXPathOperationLimit;
    context->error = &collectXPathError;
    context->userData = &result.error;
    const QStringList prefixes = namespaces.keys();
    for (const QString& prefix : prefixes) {
        // xmlXPathRegisterNs copies both strings, so these arrays need to last only for one round
        // of the loop.
        const QByteArray name = toXml(prefix);
        const QByteArray uri = toXml(namespaces.value(prefix));
        xmlXPathRegisterNs(context, reinterpret_cast<const xmlChar*>(name.constData()),
                           reinterpret_cast<const xmlChar*>(uri.constData()));
    }
    const QByteArray text = toXml(expression);
    result.object = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(text.constData()), context);
    // The result object does not depend on the context and may outlive it.
    xmlXPathFreeContext(context);
    if (!result.object && result.error.isEmpty())
        result.error = stray.message().isEmpty()
                           ? QCoreApplication::translate("QVCore::SDocument", "invalid XPath expression")
                           : stray.message();
    // A message may have been collected although the evaluation gave an object; the object wins.
    if (result.object)
        result.error.clear();
}

} // namespace

// `kind` tells a value from a failure, as both come back as the returned string: 0 means error
// text, otherwise it is libxml2's type number. With three a elements, count(//a) gives "3" and
// kind 3 (number).
QString SNode::evalXPathToSpecString(const QString& expression, int& kind) const
{
    kind = 0;
    if (!m_node)
        return QCoreApplication::translate("QVCore::SDocument", "no document");
    XPathResult result;
    evaluate(m_document, m_node, getOwnerDocument().createDefaultMap(), expression, result);
    if (!result.object)
        return result.error;
    kind = int(result.object->type);
    // A node set becomes the string value of its first node in document order, an empty set the
    // empty string.
    return takeXml(xmlXPathCastToString(result.object));
}

// False for a faulty expression and also for one that yields a number, string or boolean. A path
// that matches nothing is a success with both lists empty.
bool SNode::evaluateXPathToNodes(const QString& expression, QList<SNode>& nodes, QList<SAttribute>& attributes) const
{
    nodes.clear();
    attributes.clear();
    if (!m_node)
        return false;
    XPathResult result;
    evaluate(m_document, m_node, getOwnerDocument().createDefaultMap(), expression, result);
    if (!result.object || result.object->type != XPATH_NODESET)
        return false;
    // libxml2 may leave this null for an empty set, hence the test in the loop.
    const xmlNodeSetPtr set = result.object->nodesetval;
    for (int i = 0; set && i < set->nodeNr; ++i) {
        xmlNodePtr node = set->nodeTab[i];
        // Attributes go to their own list, so their order relative to the nodes is lost. Namespace
        // nodes are skipped: they are xmlNs structures, not tree nodes, and the result set owns
        // them.
        if (node->type == XML_ATTRIBUTE_NODE)
            attributes.append(SAttribute(m_document, reinterpret_cast<xmlAttrPtr>(node)));
        else if (node->type != XML_NAMESPACE_DECL)
            nodes.append(SNode(m_document, node));
    }
    return true;
}

// ---- SAttribute and SElement ----

SAttribute::SAttribute(std::shared_ptr<XmlDetail::DocumentData> document, _xmlAttr* attribute)
    : m_document(std::move(document))
    , m_attribute(attribute)
{
}

// The local name, without prefix.
QString SAttribute::name() const
{
    return m_attribute ? fromXml(m_attribute->name) : QString();
}

QString SAttribute::getQualifiedName() const
{
    return m_attribute ? qualifiedName(m_attribute->ns, m_attribute->name) : QString();
}

// libxml2 assembles the value from the attribute's child nodes into a new string, hence takeXml.
QString SAttribute::value() const
{
    return m_attribute ? takeXml(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(m_attribute))) : QString();
}

SNode SAttribute::parentNode() const
{
    return m_attribute && m_attribute->parent ? SNode(m_document, m_attribute->parent) : SNode();
}

SElement::SElement(std::shared_ptr<XmlDetail::DocumentData> document, _xmlNode* node)
    : SNode(std::move(document), node)
{
}

QList<SAttribute> SElement::attributes() const
{
    QList<SAttribute> list;
    // Only element nodes have a valid `properties` field. Namespace declarations are kept apart in
    // nsDef, so xmlns entries are not listed.
    if (!isElement())
        return list;
    for (xmlAttrPtr attribute = m_node->properties; attribute; attribute = attribute->next)
        list.append(SAttribute(m_document, attribute));
    return list;
}

// Matches the name with its prefix. A missing attribute gives an empty string; look through
// attributes() to tell it from one written as empty.
QString SElement::attribute(const QString& qualifiedName) const
{
    const QList<SAttribute> list = attributes();
    for (const SAttribute& attribute : list) {
        if (attribute.getQualifiedName() == qualifiedName)
            return attribute.value();
    }
    return QString();
}

// ---- SDocument ----

SDocument::SDocument(std::shared_ptr<XmlDetail::DocumentData> document)
    : SNode(document, reinterpret_cast<xmlNodePtr>(document->document))
{
}

const char* SDocument::defaultNamespaceKey()
{
    return kDefaultNamespaceKey;
}

const char* SDocument::jdfPrefix()
{
    return kJdfPrefix;
}

// The old tree is let go before anything is checked, so after a failure the document is empty
// rather than unchanged.
bool SDocument::setContent(const QByteArray& content, bool formatted, QString* error)
{
    initializeLibxml();
    m_document.reset();
    m_node = nullptr;
    QString message;
    // Looks at the raw bytes before libxml2 parses them.
    if (GXmlBounds::hasElementWithTooManyAttributes(QByteArrayView(content))) {
        if (error)
            *error = GXmlBounds::tooManyAttributesMessage();
        return false;
    }
    xmlDocPtr document = readDocument(content, message);
    QByteArray text = content;
    if (document && formatted) {
        // The formatted text is parsed again so that the tree's line numbers refer to the text
        // getFormattedDoc returns, not to the input.
        text = formatDocument(document);
        xmlFreeDoc(document);
        document = readDocument(text, message);
    }
    if (!document) {
        if (error)
            *error = message;
        return false;
    }
    auto data = std::make_shared<XmlDetail::DocumentData>(document);
    if (formatted)
        data->formattedText = text;
    // Takes `text`, which is the input or its formatted form, whichever the final tree came from.
    recordBigLines(*data, text);
    m_document = data;
    m_node = reinterpret_cast<xmlNodePtr>(document);
    if (error)
        error->clear();
    return true;
}

QByteArray SDocument::getFormattedDoc() const
{
    if (!m_document)
        return QByteArray();
    // Returns the same bytes the tree was read from, so lineNumber fits them. Otherwise the text
    // is made anew on each call, and line numbers refer to the input instead.
    if (!m_document->formattedText.isEmpty())
        return m_document->formattedText;
    return formatDocument(m_document->document);
}

SMap SDocument::createDefaultMap() const
{
    if (!m_document)
        return SMap();
    // Held for the whole scan, so a second thread waits and then finds the finished map.
    QMutexLocker locker(&m_document->mutex);
    if (m_document->defaultMap)
        return *m_document->defaultMap;
    SMap map;
    QString defaultUri;
    bool hasDefault = false;
    const xmlNode* root = reinterpret_cast<const xmlNode*>(m_document->document);
    for (xmlNodePtr node = m_document->document->children; node; node = nextInTree(node, root)) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
            // The first declaration in document order wins, for the default namespace as for each
            // prefix. With xmlns="u1" on the root and xmlns="u2" on a child, the map holds only
            // u1.
            if (!ns->prefix) {
                if (!hasDefault) {
                    hasDefault = true;
                    defaultUri = fromXml(ns->href);
                }
            } else if (!map.contains(fromXml(ns->prefix))) {
                map.insert(fromXml(ns->prefix), fromXml(ns->href));
            }
        }
    }
    if (hasDefault) {
        map.insert(QLatin1String(kDefaultNamespaceKey), defaultUri);
        // A "jdf" prefix the document declares keeps its own URI.
        if (!map.contains(QLatin1String(kJdfPrefix)))
            map.insert(QLatin1String(kJdfPrefix), defaultUri);
    }
    m_document->defaultMap = map;
    return map;
}

// toElement turns a null root into an empty element.
SElement SDocument::documentElement() const
{
    return m_document ? SNode(m_document, xmlDocGetRootElement(m_document->document)).toElement() : SElement();
}

} // namespace QVCore
