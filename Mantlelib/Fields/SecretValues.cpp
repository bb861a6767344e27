#include "Mantlelib/Fields/SecretValues.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Fields/DataSourceFields.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "Mantlelib/XmlReading.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace QVCore {

namespace {

// Metadata field sets inside the values of metadata field sets, this deep at most: one deeper is
// emptied whole, so that no crafted value recurses without end.
constexpr int kDeepestSet = 8;
constexpr QLatin1Char kAccountSeparator(';');

// The "Type" of a value description; empty for any other text.
QString describedType(const QString& value)
{
    if (!value.trimmed().startsWith(QLatin1Char('<')))
        return QString();
    QXmlStreamReader reader(value);
    if (!reader.readNextStartElement() || reader.name() != XMLKey::VALUEDESCRIPTION)
        return QString();
    return reader.attributes().value(XMLKey::TYPE).toString();
}

// A mail account keeps its user name: what precedes the first ";", which the accounts dialog reads
// as the user name, the rest being its password.
QString accountWithoutPassword(const QString& entry)
{
    const qsizetype separator = entry.indexOf(kAccountSeparator);
    return separator < 0 ? entry : entry.left(separator + 1);
}

// The accounts with their passwords emptied: each "Value" element's text, as every reader of the
// list takes it (at any depth, its inner markup read as its text). Null when the list does not read
// whole.
QString accountsWithoutPasswords(const QString& value)
{
    if (GXmlBounds::exceedsXmlBounds(value))
        return QString();
    QString written;
    QXmlStreamReader reader(value);
    QXmlStreamWriter writer(&written);
    bool changed = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::Invalid:
            return QString();
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
            break;
        case QXmlStreamReader::StartElement:
            if (reader.qualifiedName() == XMLKey::VALUE) {
                writer.writeStartElement(reader.qualifiedName().toString());
                writer.writeAttributes(reader.attributes());
                const QString entry = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                if (reader.hasError())
                    return QString();
                const QString kept = accountWithoutPassword(entry);
                changed = changed || kept != entry;
                writer.writeCharacters(kept);
                writer.writeEndElement();
                break;
            }
            writer.writeCurrentToken(reader);
            break;
        default:
            writer.writeCurrentToken(reader);
            break;
        }
    }
    if (reader.hasError())
        return QString();
    return changed ? written : value;
}

QString withoutSecretsAt(int depth, const QString& tagName, const QString& editorType, const QString& editorList,
                         const QString& value);

bool clearSecretsAt(int depth, const QList<FlowObjectField>& fields)
{
    bool cleared = false;
    for (FlowObjectField field : fields) {
        const QString name = field.getName();
        const QString type = field.getProperty(XMLKey::TYPE);
        const QString editors = field.getProperty(XMLKey::EDITOR);
        const QString value = field.getValue();
        const QString keptValue = withoutSecretsAt(depth, name, type, editors, value);
        if (keptValue != value) {
            field.setValue(keptValue);
            cleared = true;
        }
        if (!field.hasProperty(XMLKey::DEFAULT))
            continue;
        const QString defaultValue = field.getProperty(XMLKey::DEFAULT);
        const QString keptDefault = withoutSecretsAt(depth, name, type, editors, defaultValue);
        if (keptDefault != defaultValue) {
            field.setProperty(XMLKey::DEFAULT, keptDefault);
            cleared = true;
        }
    }
    return cleared;
}

// A value description without its secrets, by the editor that wrote it.
QString describedWithoutSecrets(int depth, const QString& value)
{
    const QString type = describedType(value);
    if (type.isEmpty())
        return value;
    if (type == XMLValues::EDITOR_PASSWDEF)
        return QString();
    if (type == XMLValues::EDITOR_ACCOUNTSDEF)
        return accountsWithoutPasswords(value);
    if (type == XMLValues::EDITORTYPE_DBCONNECTIONS) {
        DataSourceFields sources(value);
        if (!sources.isValid())
            return QString();
        return sources.clearPasswords() ? sources.toXmlString() : value;
    }
    if (type == XMLValues::EDITOR_METADATAFIELDS) {
        if (depth >= kDeepestSet)
            return QString();
        MetadataFields fields(value);
        if (!fields.isValid())
            return QString();
        return clearSecretsAt(depth + 1, fields.getFields()) ? fields.toXmlString() : value;
    }
    return value;
}

QString withoutSecretsAt(int depth, const QString& tagName, const QString& editorType, const QString& editorList,
                         const QString& value)
{
    if (value.isEmpty())
        return value;
    if (isSecretValue(tagName, editorType, editorList))
        return QString();
    return describedWithoutSecrets(depth, value);
}

} // namespace

bool isSecretValue(const QString& tagName, const QString& editorType, const QString& editorList)
{
    return isSecretInput(editorType, editorList) || tagName == XMLKey::FTPPASSWORD;
}

QString withoutSecrets(const QString& tagName, const QString& editorType, const QString& editorList, const QString& value)
{
    return withoutSecretsAt(0, tagName, editorType, editorList, value);
}

bool clearSecrets(const QList<FlowObjectField>& fields)
{
    return clearSecretsAt(0, fields);
}

} // namespace QVCore
