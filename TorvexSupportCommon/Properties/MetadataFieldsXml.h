#pragma once

#include "TorvexSupportCommon/Properties/FieldDefinition.h"

#include <QList>
#include <QString>

namespace TorvexSupportCommon {

// The metadata-field form of a property definition: the value description of the type
// "metadatafields" in which submit points, check points and jobs describe their metadata fields
// (the text Mantlelib's MetadataFields reads and writes, so a submit point's "MetadataXmlString"
// is read as it comes).

// One definition per child element of the root "ValueDescription", in document order: the
// element name is the tag name, its content the value (content holding markup is kept as that
// markup), the attributes fill the rest ("Yes" exactly sets the flags; an empty "Tooltip" becomes
// the label translated in the context "PropertyTagName"). A text that does not parse, one past the
// bounds of outside XML (GXmlBounds::exceedsXmlBounds), another root or another "Type" gives an empty
// list; these texts come from servers.
QList<FieldDefinition> parseMetadataFields(const QString& text);

// The value description of the definitions, one element per definition in list order, with one
// blank of indentation per level and no XML declaration. The attributes: "LocalizedTagName",
// "Editor", the three dependency attributes (only for a definition with a dependency), "Type",
// "Subtype", "Default", "Tooltip" (as held, so a filled-in one is written out), "Format", and
// "ReadOnly", "RememberLastValue", "ValueIsRequired" as "Yes" or "No". A definition whose tag name
// is no XML element name (or has a ":") is left out, so the text is always well-formed.
QString metadataFieldsToXml(const QList<FieldDefinition>& definitions);

} // namespace TorvexSupportCommon
