#pragma once

#include "Mantlelib/Fields/TorvexFields.h"

// XMP update rules: a field set of the type "updatexmprules", one record per rule (record name
// "UpdateXMPRule<n>", never shown; the rule's own name is its "Name", the new value the value).
class UpdateXMPRules : public TorvexFields
{
public:
    UpdateXMPRules();
    // An unreadable text gives an empty set whose isValid() is false.
    explicit UpdateXMPRules(const QString& xml);

    // Adds a rule under the first free record name "UpdateXMPRule<n>" with "Name" = the name,
    // "Type" = "String" and the in-place editor for an empty value, and gives the handle on it.
    QVCore::FlowObjectField createUpdateXMPRule(const QString& name);
};
