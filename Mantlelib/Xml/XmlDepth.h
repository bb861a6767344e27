#pragma once

#include <QString>

class QDomDocument;

namespace QVCore {

// The deepest nesting of elements that a reader of outside XML (server answers, value texts,
// metadata field sets, property definitions) accepts. Real documents nest a handful of levels; the
// bound keeps every walk over a read document (DOM copies, writers, Qt's recursive DOM code) far
// inside any thread's stack, and each step of a copy short.
constexpr int MaxXmlDepth = 256;

// What a reader that reports errors says about a document nested deeper than MaxXmlDepth.
QString tooDeepMessage();

// Whether the text nests elements deeper than MaxXmlDepth. Only the part before a fault counts: a
// text that is not well-formed is its reader's to refuse. Linear in the text's length.
bool nestsTooDeep(const QString& text);

// QDomDocument::setContent for outside text: a text nested too deep is refused (with
// tooDeepMessage() as the error) before any tree is built. False, with the document empty, when
// the text is refused or not well-formed.
bool setBoundedContent(QDomDocument& document, const QString& text, bool namespaceProcessing,
                       QString* error = nullptr);

} // namespace QVCore
