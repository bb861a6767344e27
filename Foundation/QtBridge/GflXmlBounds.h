#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QDomDocument;

namespace GXmlBounds {

// The shape every reader of outside XML (server answers, value texts, metadata field sets, property
// definitions, log messages) accepts. Real documents nest a handful of levels, give an element a
// dozen attributes and declare no entities. Deeper nesting would let walks over a read document (DOM
// copies, writers, Qt's recursive DOM code) exhaust a stack; more attributes would let the parsers'
// duplicate checks, whose time grows with the square of an element's attributes, stall the client;
// an entity, each reference to it expanded up to Qt's limit of thousands of characters, would let a
// short text take gigabytes.
constexpr int MaxXmlDepth = 256;
constexpr int MaxXmlAttributes = 256;
// Largest local XML file the user may edit (preference definitions, customization, custom filters)
// that is read: real ones are a few kilobytes, and reading builds a tree, and from it widgets, of
// many times the file's size.
constexpr qint64 MaxLocalXmlFileBytes = 1024 * 1024;

// What a reader that reports errors says about a document past the bounds.
QString tooDeepMessage();
QString tooManyAttributesMessage();
QString declaresEntitiesMessage();
QString tooLargeMessage();

// Whether some start tag of the text holds more than MaxXmlAttributes attributes, found without
// parsing (comments, CDATA sections, processing instructions and declarations are passed over), so
// no parser ever sees such an element. Linear in the text's length.
bool hasElementWithTooManyAttributes(QByteArrayView utf8);
bool hasElementWithTooManyAttributes(QStringView text);

// Whether the text is past the bounds: an element with too many attributes, an entity declared in
// its document type, or nesting deeper than MaxXmlDepth. All but the attributes count as
// QXmlStreamReader reads the text, up to its first fault: a text that is not well-formed is its
// reader's to refuse. Linear in the text's length.
bool exceedsXmlBounds(const QString& text);

// QDomDocument::setContent for outside text: a text past the bounds is refused (with the bound's
// message as the error) before any tree is built. False, with the document empty, when the text is
// refused or not well-formed.
bool setBoundedContent(QDomDocument& document, const QString& text, bool namespaceProcessing,
                       QString* error = nullptr);
// The same for a file's bytes, whose encoding the parser takes from a byte-order mark or the XML
// declaration as QDomDocument::setContent(QByteArray) does.
bool setBoundedContent(QDomDocument& document, const QByteArray& bytes, QString* error = nullptr);
bool setBoundedContent(QDomDocument& document, const QByteArray& bytes, bool namespaceProcessing, QString* error);

// The bytes of a local XML file the user may edit; a file larger than MaxLocalXmlFileBytes is
// refused unread. False, with the reason as the error, when the file cannot be read or is refused.
bool readLocalXmlFile(const QString& path, QByteArray* bytes, QString* error = nullptr);
// readLocalXmlFile and setBoundedContent for a local file whose refusal keeps the reader's
// defaults: a file that exists and is refused is reported once per path in a session (a warning
// naming the file and the reason), however often it is read. False when it cannot be used.
bool loadLocalXmlFile(QDomDocument& document, const QString& path, bool namespaceProcessing);

} // namespace GXmlBounds
