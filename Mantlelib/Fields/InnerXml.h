#pragma once

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace QVCore {

// Element content that may be plain text or XML of its own (a value description, a database
// request), read and written so that what is written comes back exactly.

// The content of the reader's current element, read up to and including its end tag. Text alone
// comes back as the text; content holding elements comes back as markup written by
// QXmlStreamWriter (attributes in document order, text escaped).
QString readInnerXml(QXmlStreamReader& reader);
// Writes text escaped; XML reading turns a carriage return in text into a line feed, so each is
// written as a character reference, which keeps it.
void writeText(QXmlStreamWriter& writer, const QString& text);

// Writes value as the content of the writer's current element. A value that is one XML element in
// the form readInnerXml gives back (as this library's own writers write it), with at most white
// space around it, goes in as elements, so a reader that looks for the markup finds it; any other
// text goes in as escaped text, carriage returns as character references. Either way readInnerXml
// gives back exactly the value. (XML cannot hold control characters other than tab and line
// breaks: they are left out.)
void writeInnerXml(QXmlStreamWriter& writer, const QString& value);

} // namespace QVCore
