/*
 * Keeps XMP update rules in the TorvexFields store: the constructors fix the set's type before any
 * text is read, and new rules are put straight into the set.
 */
#include "Mantlelib/Fields/UpdateXMPRules.h"

#include "Mantlelib/MantleKeys.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

UpdateXMPRules::UpdateXMPRules()
    : TorvexFields(QVCore::XMLValues::EDITOR_UPDATEXMPRULES)
{
}

UpdateXMPRules::UpdateXMPRules(const QString& xml)
    : UpdateXMPRules()
{
    readXml(xml);
}

QVCore::FlowObjectField UpdateXMPRules::createUpdateXMPRule(const QString& name)
{
    const QString prefix = QLatin1String(QVCore::MantleKeys::UPDATEXMPRULE_PREFIX);
    int number = 1;
    // Takes the lowest free number, so the number of a removed rule is used again by the next one
    // created.
    while (!getField(prefix + QString::number(number)).isNull())
        ++number;
    QVCore::FlowObjectField field(prefix + QString::number(number));
    field.setProperty(QVCore::XMLKey::RULE_NAME, name);
    field.setProperty(QVCore::XMLKey::RULE_TYPE, QVCore::XMLValues::XMPVALUETYPE_STRING);
    field.setProperty(QVCore::XMLKey::SUBTYPE, QVCore::XMLValues::EDITOR_INLINE);
    putField(field);
    return field;
}
