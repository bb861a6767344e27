#pragma once

class QDomDocument;
class QString;

// Reads the customization file `fileName` of the "Customization" folder (CustomizationLocation).
// A missing folder or a file that does not open gives a null document: the built-in identity. Any
// file that opens gives a document that is not null, whatever it holds: one that is not well-formed
// XML, or that declares a document type (refused unread, so no entity is ever expanded), has no root
// element.
QDomDocument loadCustomizationDocument(const QString& fileName);
