#pragma once

struct soap;

namespace sarvolt {

// Makes a context write its messages in the service's wire form where the toolkit's own differs (a
// toolkit plugin, so it lives and dies with the context):
// - a line feed inside a text is written "&#xA;", as a carriage return already is, so the message
//   after the XML declaration is one line and a text's line ends reach the reader as written;
// - the line break the toolkit puts after the envelope is left out.
// Both apply before the toolkit counts what it sends, so lengths and DIME records stay exact.
// False when the context is null or the plugin cannot be registered.
bool attachWireForm(struct soap* context);

} // namespace sarvolt
