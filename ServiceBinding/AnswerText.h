#pragma once

struct soap;

namespace sarvolt {

// The reader of the client-request answer texts (the `xsd__answerText` results of sarvolt.h),
// which carry whole documents of up to tens of megabytes, mostly markup escaped with entity
// references. The toolkit's own string reader takes such a text one character at a time through
// several calls each; this one copies runs of plain text straight from the context's receive
// buffer and decodes the XML entity references itself, so it reads at close to memory speed.
//
// It yields the text the toolkit's reader yields for the same content, with one difference: only
// the five entities XML defines and character references are known, and any other entity
// reference (which makes the answer ill-formed XML) fails the read with SOAP_SYNTAX_ERROR. Markup
// inside the content (nested elements, CDATA sections, comments) is left to the toolkit's reader
// from its first '<' on, so those forms read exactly as before.
//
// Reads the content of the element whose start tag the context has just read, up to its end tag,
// which is left unread. Returns the text in the context's memory, or null with the context's error
// set. Runs on the thread that reads the answer; keeps no state outside the context.
char* readAnswerTextContent(struct soap* context);

// The writer of the same texts (on the side that answers client requests): writes the bytes the
// toolkit's string writer writes for an element's content in the context's mode, but gathers runs
// and escapes into pieces of 16 KiB that the context takes in one call each, where the toolkit's
// writer takes every character through a switch and makes a call per run and per escape. Returns
// SOAP_OK or the context's error.
int writeAnswerTextContent(struct soap* context, const char* text);

} // namespace sarvolt
