#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// libxml2's node and attribute records; only the sources see their fields.
struct _xmlNode;
struct _xmlAttr;

namespace QVCore {

namespace XmlDetail {
struct DocumentData;
}

class SAttribute;
class SDocument;
class SElement;

// Namespace prefixes and their URIs.
class SMap
{
public:
    bool contains(const QString& prefix) const { return m_uris.contains(prefix); }
    QString value(const QString& prefix) const { return m_uris.value(prefix); }
    QStringList keys() const { return m_uris.keys(); }
    int size() const { return int(m_uris.size()); }
    void insert(const QString& prefix, const QString& uri) { m_uris.insert(prefix, uri); }

private:
    QMap<QString, QString> m_uris;
};

// A node of a read document (libxml2's tree): the document itself, an element, a text, a comment,
// a processing instruction or an entity reference (never expanded). A handle: copies name the same
// node and keep the document alive. A default-constructed node is null and answers empty.
class SNode
{
public:
    SNode() = default;
    virtual ~SNode() = default;

    bool isNull() const { return m_node == nullptr; }
    bool isDocument() const;
    bool isElement() const;
    // Text or CDATA.
    bool isText() const;

    // Element: the qualified name; text "#text", CDATA "#cdata-section", comment "#comment",
    // document "#document", processing instruction its target, entity reference the entity's name.
    QString nodeName() const;
    // Text, CDATA, comment, processing instruction: the content; element: the text of its own text
    // children, joined; anything else empty.
    QString nodeValue() const;

    // The children in document order, those named `nameFilter` only unless it is empty. The document
    // type is not among them, and an entity reference has none.
    QList<SNode> childNodes(const QString& nameFilter = QString()) const;
    SNode parentNode() const;
    // The nearest element before this node among its siblings named `name` (any when empty).
    SNode previousSiblingElement(const QString& name = QString()) const;
    // This node as an element; a null element when it is none.
    SElement toElement() const;
    SDocument getOwnerDocument() const;

    // libxml2's path of the node ("/a/b[2]/text()"; "*[name()='x']"-style "*" steps for elements in
    // a default namespace).
    QString nodePath() const;
    // The line (from 1) the node starts on in the text that was read (the formatted text when the
    // document was read with formatting); -1 when unknown.
    long lineNumber() const;
    // The chain from the top-level node below the document down to this node; empty for the
    // document itself.
    QList<SNode> nodeAncestry() const;

    // Evaluates an XPath expression with this node as context and the document's default map as
    // namespaces. Gives the value as text and in `kind` libxml2's result type (1 node set, 2 boolean,
    // 3 number, 4 string); an expression that fails, or runs past the operation limit, gives kind 0
    // and the error text.
    QString evalXPathToSpecString(const QString& expression, int& kind) const;
    // The nodes and the attributes an expression selects, in document order; false (lists empty) when
    // it fails or does not select nodes.
    bool evaluateXPathToNodes(const QString& expression, QList<SNode>& nodes, QList<SAttribute>& attributes) const;

    bool operator==(const SNode& other) const { return m_node == other.m_node; }
    bool operator!=(const SNode& other) const { return m_node != other.m_node; }
    // What the handle names, equal for equal handles: a key for looking nodes up.
    const void* identity() const { return m_node; }

protected:
    friend class SAttribute;
    friend class SDocument;
    friend class SElement;
    SNode(std::shared_ptr<XmlDetail::DocumentData> document, _xmlNode* node);

    std::shared_ptr<XmlDetail::DocumentData> m_document;
    _xmlNode* m_node = nullptr;
};

// An attribute of an element.
class SAttribute
{
public:
    SAttribute() = default;

    bool isNull() const { return m_attribute == nullptr; }
    QString name() const;
    // "prefix:name", or the name alone.
    QString getQualifiedName() const;
    QString value() const;
    // The element that carries it.
    SNode parentNode() const;

    bool operator==(const SAttribute& other) const { return m_attribute == other.m_attribute; }
    bool operator!=(const SAttribute& other) const { return m_attribute != other.m_attribute; }
    const void* identity() const { return m_attribute; }

private:
    friend class SElement;
    friend class SNode;
    SAttribute(std::shared_ptr<XmlDetail::DocumentData> document, _xmlAttr* attribute);

    std::shared_ptr<XmlDetail::DocumentData> m_document;
    _xmlAttr* m_attribute = nullptr;
};

class SElement : public SNode
{
public:
    SElement() = default;

    // The attributes in document order (namespace declarations are not attributes).
    QList<SAttribute> attributes() const;
    QString attribute(const QString& qualifiedName) const;

private:
    friend class SNode;
    SElement(std::shared_ptr<XmlDetail::DocumentData> document, _xmlNode* node);
};

// A document read with libxml2, without network access, without loading external entities or an
// external DTD, entities left as references. An empty document is the null node until content is set.
class SDocument : public SNode
{
public:
    SDocument() = default;

    // Reads the content (UTF-8 unless it declares otherwise). With `formatted`, the document is
    // written again re-indented and that text is read, so line numbers count lines of
    // getFormattedDoc(). False, leaving the document empty, for content that is not well-formed XML
    // (or past the bounds on outside XML); `error` then says why.
    bool setContent(const QByteArray& content, bool formatted, QString* error = nullptr);

    // The document written with indentation (UTF-8, with an XML declaration).
    QByteArray getFormattedDoc() const;
    // Every namespace prefix declared in the document, with its URI (the first declaration of a
    // prefix wins); the default namespace, when there is one, under "default_torvex_ns" and, unless
    // the document declares that prefix itself, under "jdf".
    SMap createDefaultMap() const;
    SElement documentElement() const;

    // The key of the default namespace in the default map, and its second name.
    static const char* defaultNamespaceKey();
    static const char* jdfPrefix();

private:
    friend class SNode;
    explicit SDocument(std::shared_ptr<XmlDetail::DocumentData> document);
};

} // namespace QVCore
