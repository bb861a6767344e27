/*
 * Turns value descriptions and default locations from XML into records, and records back into XML.
 * Reading is one forward pass: the constructor runs a Reader, whose start() takes what the
 * attributes hold and whose end() adds the finished item with the text collected in between.
 * Writing builds a small DOM document, one element per record, and returns its text. Both
 * directions ask storedForm() what a type's items look like, so reading needs the root's type
 * before the first item.
 */
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

// How a value description of this type keeps its items: its editor key's stored form.
Stored storedForm(const QString& type)
{
    // A type without a row counts as AsIs, so its "Value" elements are read and written as plain
    // texts.
    const EditorKeyRow* row = findEditorKey(type);
    return row ? row->stored : Stored::AsIs;
}

bool isDataFieldElement(QStringView name)
{
    return name == XMLKey::SCR_GLOBALDATAFIELD || name == XMLKey::SCR_USERDATAFIELD || name == XMLKey::SCR_METADATAFIELD;
}

// The element that holds one data field of a value description written for this editor key;
// empty for a key whose values are no data fields.
QString dataFieldElement(const QString& editorKey)
{
    switch (storedForm(editorKey)) {
    case Stored::GlobalDataFields:
        return XMLKey::SCR_GLOBALDATAFIELD;
    case Stored::UserDataFields:
        return XMLKey::SCR_USERDATAFIELD;
    case Stored::ScriptMetadataFields:
        return XMLKey::SCR_METADATAFIELD;
    default:
        return QString();
    }
}

// "Name (*.tif;*.jpg)" gives "*.tif;*.jpg"; a string without both brackets is its own pattern.
QString filePatterns(const QString& fileType)
{
    if (!fileType.contains(QLatin1Char('(')) || !fileType.contains(QLatin1Char(')')))
        return fileType;
    // Both brackets are present here, so at least the part with ")" is not empty and constLast()
    // has an element to return. "Scan (new) (*.tif)" splits into "Scan ", "new) " and "*.tif)";
    // the last one, without its bracket, gives "*.tif".
    QString last = fileType.split(QLatin1Char('('), Qt::SkipEmptyParts).constLast();
    return last.remove(QLatin1Char(')'));
}

// A document whose only top element is "ValueDescription" of the given type.
class ValueDescriptionWriter
{
public:
    // The root is created by m_document, so m_document has to stay declared before m_root: members
    // are initialized in the order of their declaration.
    explicit ValueDescriptionWriter(const QString& type)
        : m_root(m_document.createElement(XMLKey::VALUEDESCRIPTION))
    {
        m_root.setAttribute(XMLKey::TYPE, type);
        m_document.appendChild(m_root);
    }

    // The returned QDomElement refers to the node in the document and is no copy of it, so
    // attributes that a caller sets afterwards appear in text().
    QDomElement append(const QString& name, const QString& text)
    {
        QDomElement element = m_document.createElement(name);
        element.appendChild(m_document.createTextNode(text));
        m_root.appendChild(element);
        return element;
    }

    QString text() const { return m_document.toString(1); }

private:
    QDomDocument m_document;
    QDomElement m_root;
};

} // namespace

// The reading state: the text collected since the last element that starts a text, the entry
// being built, and whether the reader is inside a default-locations section.
class XMLValueProcessor::Reader
{
public:
    explicit Reader(XMLValueProcessor& results) : m_results(results) {}

    void read(const QString& text)
    {
        // Checked before the parser sees the text; returning here leaves all results as they were
        // constructed, empty.
        if (GXmlBounds::exceedsXmlBounds(text))
            return;
        QXmlStreamReader xml(text);
        // An error ends the loop without touching the results, so items whose end element was
        // already seen stay, and one still open is not added.
        while (!xml.atEnd() && !xml.hasError()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                return;
            case QXmlStreamReader::StartElement:
                start(xml.qualifiedName(), xml.attributes());
                break;
            case QXmlStreamReader::EndElement:
                end(xml.qualifiedName());
                break;
            case QXmlStreamReader::Characters:
                // One text can arrive in several pieces, for example around a CDATA section, so
                // each is added to the buffer and none replaces it.
                m_buffer += xml.text();
                break;
            default:
                break;
            }
        }
    }

private:
    void start(QStringView name, const QXmlStreamAttributes& attributes)
    {
        if (name == XMLKey::DEFAULTLOCATIONS) {
            m_inLocations = true;
        } else if (m_inLocations) {
            // Inside the section an element is a location key whatever its name, so this test
            // comes before those for "Value" and the data fields; end() keeps the same order.
            m_buffer.clear();
        } else if (name == XMLKey::VALUEDESCRIPTION) {
            m_results.m_type = attributes.value(XMLKey::TYPE).toString();
            m_results.m_emailInfos.clear();
        } else if (name == XMLKey::VALUE) {
            // The attributes are at hand only at the start element and the body only at the end,
            // so m_info carries the entry from here to end().
            if (storedForm(m_results.m_type) == Stored::EmailInfos) {
                m_info = EmailInfo();
                m_info.subfolderName = attributes.value(XMLKey::SUBFOLDERNAME).toString();
                m_info.sendTo = attributes.value(XMLKey::SENDTO).toString();
                // Only the exact text of XMLValues::YES turns this on; a missing attribute or
                // another spelling reads as false.
                m_info.useHtml = attributes.value(XMLKey::USEHTML) == XMLValues::YES;
            }
            // Drops what came before this element. Between two values "a" and "b" on lines of
            // their own the buffer holds "a" plus the line break and indentation; without the
            // clearing, the second value would begin with them.
            m_buffer.clear();
        } else if (isDataFieldElement(name)) {
            // Starts from an empty record so that no scope or model of the field before remains; a
            // user data field has neither and keeps scopeOrModel empty.
            m_field = DataFieldDefinition();
            if (name == XMLKey::SCR_GLOBALDATAFIELD)
                m_field.scopeOrModel = attributes.value(XMLKey::SCR_SCOPE).toString();
            else if (name == XMLKey::SCR_METADATAFIELD)
                m_field.scopeOrModel = attributes.value(XMLKey::SCR_MODEL).toString();
            m_field.tag = attributes.value(XMLKey::SCR_TAG).toString();
            m_field.value = attributes.value(XMLKey::DEFAULT).toString();
            m_buffer.clear();
        }
    }

    void end(QStringView name)
    {
        if (name == XMLKey::DEFAULTLOCATIONS) {
            m_inLocations = false;
        } else if (m_inLocations) {
            // Keyed by element name: when a key occurs twice, the later text replaces the earlier
            // one.
            m_results.m_defaultLocations.insert(name.toString(), m_buffer);
        } else if (name == XMLKey::VALUE) {
            if (storedForm(m_results.m_type) == Stored::EmailInfos) {
                m_info.body = m_buffer;
                m_results.m_emailInfos.append(m_info);
            } else {
                m_results.m_values.append(m_buffer);
            }
        } else if (isDataFieldElement(name)) {
            // The element's text wins over its "Default" attribute.
            m_field.value = m_buffer;
            m_results.m_dataFields.append(m_field);
        }
    }

    XMLValueProcessor& m_results;
    QString m_buffer;
    EmailInfo m_info;
    DataFieldDefinition m_field;
    bool m_inLocations = false;
};

XMLValueProcessor::XMLValueProcessor(const QString& text)
{
    // The Reader lives only for this call and writes straight into this object's members, which it
    // may do as a nested class.
    Reader(*this).read(text);
}

QString XMLValueProcessor::valueListToXml(const QString& type, const QStringList& values)
{
    ValueDescriptionWriter writer(type);
    for (const QString& value : values) {
        QDomElement element = writer.append(XMLKey::VALUE, value);
        if (storedForm(type) == Stored::FileTypes)
            element.setAttribute(XMLValues::EDITOR_PATTERNS, filePatterns(value));
    }
    return writer.text();
}

QString XMLValueProcessor::emailInfoToXml(const QString& type, const QList<EmailInfo>& infos)
{
    ValueDescriptionWriter writer(type);
    for (const EmailInfo& info : infos) {
        QDomElement element = writer.append(XMLKey::VALUE, info.body);
        element.setAttribute(XMLKey::SUBFOLDERNAME, info.subfolderName);
        element.setAttribute(XMLKey::SENDTO, info.sendTo);
        element.setAttribute(XMLKey::USEHTML, info.useHtml ? XMLValues::YES : XMLValues::NO);
    }
    return writer.text();
}

QString XMLValueProcessor::dataFieldsToXml(const QString& editorKey, const QList<DataFieldDefinition>& fields)
{
    ValueDescriptionWriter writer(editorKey);
    const QString elementName = dataFieldElement(editorKey);
    if (elementName.isEmpty())
        return writer.text();
    for (const DataFieldDefinition& field : fields) {
        QDomElement element = writer.append(elementName, field.value);
        if (elementName == XMLKey::SCR_GLOBALDATAFIELD)
            element.setAttribute(XMLKey::SCR_SCOPE, field.scopeOrModel);
        else if (elementName == XMLKey::SCR_METADATAFIELD)
            element.setAttribute(XMLKey::SCR_MODEL, field.scopeOrModel);
        element.setAttribute(XMLKey::SCR_TAG, field.tag);
        // The value is written twice, as the element's text and as this attribute. A field with
        // the value "5" reads back as "5" from the text, which end() takes last.
        element.setAttribute(XMLKey::DEFAULT, field.value);
    }
    return writer.text();
}

} // namespace TorvexSupportCommon
