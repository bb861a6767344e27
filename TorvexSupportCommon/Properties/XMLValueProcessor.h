#pragma once

#include "TorvexSupportCommon/Properties/ValueRecords.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace TorvexSupportCommon {

// Reads and writes value descriptions: the small XML documents in which properties keep values
// that are more than a line of text. The root "ValueDescription" names in its attribute "Type"
// the editor key or value kind; its children are "Value" elements (list items, or e-mail
// information entries) or data-field elements ("globaldatafield", "userdatafield",
// "codewrightmetadatafield"): which, for each key, its row's stored form says (EditorKeyRow::stored).
// The processor also reads the
// default-locations resource: a root "DefaultLocations" whose children map a location key to a
// folder path.
//
// Reading happens in the constructor. A text that is not well-formed keeps what was read before
// the fault; an empty text, and one past the bounds of outside XML (GXmlBounds::exceedsXmlBounds), give
// empty results. A document type declaration ends the reading (nothing before it is content), so no
// entity is ever declared or loaded.
class XMLValueProcessor
{
public:
    explicit XMLValueProcessor(const QString& text);

    // The root's "Type" attribute.
    QString type() const { return m_type; }
    // The texts of the "Value" elements in document order, for every type but the e-mail types.
    QStringList values() const { return m_values; }
    QList<EmailInfo> emailInfos() const { return m_emailInfos; }
    QList<DataFieldDefinition> dataFields() const { return m_dataFields; }
    // Location key -> exactly the text of its element.
    QMap<QString, QString> defaultLocations() const { return m_defaultLocations; }

    // The writers return the document indented by one space per level, without an XML declaration.
    // One "Value" per string; for a type that stores file types ("types") each also gets the
    // attribute "patterns": the part inside the last brackets ("PDF (*.pdf)" gives "*.pdf"), or the
    // whole string.
    static QString valueListToXml(const QString& type, const QStringList& values);
    // One "Value" per entry: the body as text, "SubfolderName", "SendTo", "UseHtml" ("Yes"/"No").
    static QString emailInfoToXml(const QString& type, const QList<EmailInfo>& infos);
    // One element per field, the one of the editor key's stored form; a key whose values are no
    // data fields gives the root alone.
    static QString dataFieldsToXml(const QString& editorKey, const QList<DataFieldDefinition>& fields);

private:
    class Reader;

    QString m_type;
    QStringList m_values;
    QList<EmailInfo> m_emailInfos;
    QList<DataFieldDefinition> m_dataFields;
    QMap<QString, QString> m_defaultLocations;
};

} // namespace TorvexSupportCommon
