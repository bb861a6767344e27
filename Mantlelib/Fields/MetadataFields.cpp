/*
 * Builds metadata field definitions on top of the field store in TorvexFields and answers
 * questions about single fields. The constructors fix the set's type first, so that a text read
 * afterwards is checked against it. The create methods put the finished field into the set, and
 * the secret checks pass a field's name, type and editor to the rules in SecretValues.
 */
#include "Mantlelib/Fields/MetadataFields.h"

#include "Mantlelib/Fields/SecretValues.h"
#include "Mantlelib/MantleKeys.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

MetadataFields::MetadataFields()
    : TorvexFields(QVCore::XMLValues::EDITOR_METADATAFIELDS)
{
}

MetadataFields::MetadataFields(const QString& xml)
    : MetadataFields()
{
    readXml(xml);
}

QVCore::FlowObjectField MetadataFields::createField(const QString& label, const QString& contextName, const QString& value)
{
    Q_UNUSED(contextName);
    int number = 1;
    // Counts up from 1 to the first gap: with MetadataField1 and MetadataField3 present the new
    // name is MetadataField2, so the number does not tell the order of creation.
    while (!getField(QStringLiteral("MetadataField%1").arg(number)).isNull())
        ++number;

    QVCore::FlowObjectField field(QStringLiteral("MetadataField%1").arg(number));
    const QString inlineEditor = QVCore::XMLValues::EDITOR_INLINE;
    const QString no = QVCore::XMLValues::NO;
    field.setProperty(QVCore::XMLKey::LOCALIZEDTAGNAME, label);
    field.setProperty(QVCore::XMLKey::TOOLTIP, QString());
    field.setProperty(QVCore::XMLKey::TYPE, QVCore::XMLValues::EDITORTYPE_STRING);
    field.setProperty(QVCore::XMLKey::EDITOR, inlineEditor);
    field.setProperty(QVCore::XMLKey::SUBTYPE, inlineEditor);
    field.setProperty(QVCore::XMLKey::MD_REMEMBERLASTVALUE, no);
    field.setProperty(QVCore::XMLKey::MD_VALUEISREQUIRED, no);
    field.setProperty(QVCore::XMLKey::MD_READONLY, no);
    field.setProperty(QVCore::XMLKey::MD_DISPLAYFIELD, QVCore::XMLValues::YES);
    field.setValue(value);
    // The field goes in without a copy, so the caller's later changes to the returned handle reach
    // the set.
    putField(field);
    return field;
}

QVCore::FlowObjectField MetadataFields::createSubmitField(const QVCore::FlowObjectField& field, const QString& submitPointKey)
{
    // A field "MetadataField2" with the key "K7" becomes "MetadataField2_K7"; the original
    // definition keeps its own name and properties.
    QVCore::FlowObjectField copy = field.cloneAs(field.getName() + QLatin1Char('_') + submitPointKey);
    copy.setProperty(QVCore::XMLKey::OBJECTID, submitPointKey);
    return putField(copy) ? copy : QVCore::FlowObjectField();
}

bool MetadataFields::isReadOnlyField(const QVCore::FlowObjectField& field)
{
    return isReadOnlyValue(field.getProperty(QVCore::XMLKey::MD_READONLY));
}

bool MetadataFields::isReadOnlyValue(const QString& readOnly)
{
    return readOnly == QVCore::XMLValues::YES;
}

bool MetadataFields::isSecretField(const QVCore::FlowObjectField& field)
{
    return QVCore::isSecretValue(field.getName(), field.getProperty(QVCore::XMLKey::TYPE),
                                 field.getProperty(QVCore::XMLKey::EDITOR));
}

QString MetadataFields::valueWithoutSecrets(const QVCore::FlowObjectField& field)
{
    return QVCore::withoutSecrets(field.getName(), field.getProperty(QVCore::XMLKey::TYPE),
                                  field.getProperty(QVCore::XMLKey::EDITOR), field.getValue());
}

bool MetadataFields::clearSecretValues()
{
    return QVCore::clearSecrets(getFields());
}
