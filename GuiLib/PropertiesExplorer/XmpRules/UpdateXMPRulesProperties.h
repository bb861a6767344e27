#pragma once

#include "Mantlelib/Fields/Flow.h"

#include <memory>

class IPropertyParent;

namespace TorvexSupportCommon {
class PropertyCollection;
}

namespace GuiLib {

// The definition of one XMP update rule's properties, read once from
// ":/xml/xml_UpdateXMPRuleProperties.xml": Name, LocationPath, Value, Type and, under Type,
// GenericLang and SpecificLang (for "Localized text") and Precision (for "Number"). Owns the
// definition. Main thread only.
class UpdateXMPRulesProperties
{
public:
    UpdateXMPRulesProperties();
    ~UpdateXMPRulesProperties();

    // A new collection of one rule's properties with their initial values, owned by the caller;
    // parent is the owner of every property.
    TorvexSupportCommon::PropertyCollection* createCollection(IPropertyParent* parent) const;

private:
    std::unique_ptr<QVCore::FlowObject> m_object;
};

} // namespace GuiLib
