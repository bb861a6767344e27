#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesProperties.h"

#include "TorvexSupportCommon/Properties/FlowObjectDefinitions.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

namespace GuiLib {

UpdateXMPRulesProperties::UpdateXMPRulesProperties()
    : m_object(TorvexSupportCommon::readObjectTemplate(QStringLiteral(":/xml/xml_UpdateXMPRuleProperties.xml")))
{
}

UpdateXMPRulesProperties::~UpdateXMPRulesProperties() = default;

TorvexSupportCommon::PropertyCollection* UpdateXMPRulesProperties::createCollection(IPropertyParent* parent) const
{
    return TorvexSupportCommon::flowObjectToPropertyCollection(*m_object, QString(), parent);
}

} // namespace GuiLib
