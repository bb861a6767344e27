#include "Mantlelib/Fields/MetadataFields.h"

#include "Mantlelib/MantleKeys.h"

MetadataFields::MetadataFields()
    : TorvexFields(QLatin1String(QVCore::MantleKeys::VAL_METADATAFIELDS))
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
    while (!getField(QStringLiteral("MetadataField%1").arg(number)).isNull())
        ++number;

    QVCore::FlowObjectField field(QStringLiteral("MetadataField%1").arg(number));
    const QString inlineEditor = QLatin1String(QVCore::MantleKeys::EDITOR_INLINE);
    const QString no = QLatin1String(QVCore::MantleKeys::VAL_NO);
    field.setProperty(QLatin1String(QVCore::MantleKeys::LOCALIZEDTAGNAME), label);
    field.setProperty(QLatin1String(QVCore::MantleKeys::TOOLTIP), QString());
    field.setProperty(QLatin1String(QVCore::MantleKeys::TYPE), QLatin1String(QVCore::MantleKeys::EDITORTYPE_STRING));
    field.setProperty(QLatin1String(QVCore::MantleKeys::EDITOR), inlineEditor);
    field.setProperty(QLatin1String(QVCore::MantleKeys::SUBTYPE), inlineEditor);
    field.setProperty(QLatin1String(QVCore::MantleKeys::MD_REMEMBERLASTVALUE), no);
    field.setProperty(QLatin1String(QVCore::MantleKeys::MD_VALUEISREQUIRED), no);
    field.setProperty(QLatin1String(QVCore::MantleKeys::MD_READONLY), no);
    field.setProperty(QLatin1String(QVCore::MantleKeys::MD_DISPLAYFIELD), QLatin1String(QVCore::MantleKeys::VAL_YES));
    field.setValue(value);
    putField(field);
    return field;
}

QVCore::FlowObjectField MetadataFields::createSubmitField(const QVCore::FlowObjectField& field, const QString& submitPointKey)
{
    QVCore::FlowObjectField copy = field.cloneAs(field.getName() + QLatin1Char('_') + submitPointKey);
    copy.setProperty(QLatin1String(QVCore::MantleKeys::MD_OBJECTID), submitPointKey);
    return putField(copy) ? copy : QVCore::FlowObjectField();
}
