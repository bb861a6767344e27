#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesDialog.h"

#include "Mantlelib/Fields/UpdateXMPRules.h"
#include "TorvexSupportCommon/Properties/IProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QVBoxLayout>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertyCollection;

// The property keys a rule of that value type keeps besides its value: those of every rule, then
// the languages of "Localized text" or the precision of "Number". The keys of the other types are
// left as the rule has them.
QStringList ruleKeys(const QString& type)
{
    QStringList keys{XMLKey::RULE_NAME, XMLKey::RULE_LOCATION_PATH, XMLKey::RULE_TYPE};
    if (type == XMLValues::XMPVALUETYPE_LOCALIZEDTEXT)
        keys << XMLKey::RULE_GENERIC_LANG << XMLKey::RULE_SPECIFIC_LANG;
    else if (type == XMLValues::XMPVALUETYPE_NUMBER)
        keys << XMLKey::RULE_PRECISION;
    return keys;
}

} // namespace

UpdateXMPRulesDialog::UpdateXMPRulesDialog(const QString& rules, IPropertyParent* owner, QWidget* parent)
    : RecordListDialog({tr("Update rules"), tr("Rule Properties"), tr("Ok"), tr("Cancel"), QStringLiteral("rulesList"),
                        QStringLiteral(":/Images/img_Editable.png"), XMLKey::RULE_NAME,
                        QStringLiteral("UpdateXMPRules"), QStringLiteral("Editors/UpdateXMPRulesDialog_SplitterState"),
                        EditorDialogParts::SplitterStore::Host},
                       parent)
    , m_rules(readRecords<UpdateXMPRules>(rules))
    , m_owner(owner)
{
    setWindowTitle(tr("Update XMP data"));
    formBox()->setContentsMargins(0, 0, 0, 0);
    formBox()->setSpacing(0);
    listRecords();
}

UpdateXMPRulesDialog::~UpdateXMPRulesDialog() = default;

QString UpdateXMPRulesDialog::rulesXml() const
{
    return m_rules->toXmlString();
}

QStringList UpdateXMPRulesDialog::libraryItems(const QString&, const QString& tagName, const QString& libraryContext)
{
    return m_owner ? m_owner->libraryItems(m_owner->parentName(), tagName, libraryContext) : QStringList();
}

TorvexFields& UpdateXMPRulesDialog::records()
{
    return *m_rules;
}

QVCore::FlowObjectField UpdateXMPRulesDialog::createRecord(const QString& shownName)
{
    return m_rules->createUpdateXMPRule(shownName);
}

QString UpdateXMPRulesDialog::numberedName(int number) const
{
    return tr("Update Rule %1").arg(number);
}

std::unique_ptr<PropertyCollection> UpdateXMPRulesDialog::collectionOf(const QVCore::FlowObjectField& rule)
{
    std::unique_ptr<PropertyCollection> collection(m_properties.createCollection(this));
    for (const QString& key : ruleKeys(rule.getProperty(XMLKey::RULE_TYPE))) {
        IProperty* property = IProperty::findProperty(collection.get(), key);
        if (property && rule.hasProperty(key))
            property->setValue(rule.getProperty(key), true, true);
    }
    if (IProperty* value = IProperty::findProperty(collection.get(), XMLKey::RULE_VALUE)) {
        value->setEditor(rule.getSubType());
        value->setValue(rule.getValue(), true, true);
    }
    return collection;
}

void UpdateXMPRulesDialog::writeRecord(PropertyCollection& collection, QVCore::FlowObjectField& rule)
{
    const IProperty* type = IProperty::findProperty(&collection, XMLKey::RULE_TYPE);
    for (const QString& key : ruleKeys(type ? type->value().toString() : QString())) {
        if (const IProperty* property = IProperty::findProperty(&collection, key))
            rule.setProperty(key, property->value().toString());
    }
    if (const IProperty* value = IProperty::findProperty(&collection, XMLKey::RULE_VALUE)) {
        rule.setProperty(XMLKey::SUBTYPE, value->editor());
        rule.setValue(value->value().toString());
    }
}

} // namespace GuiLib
