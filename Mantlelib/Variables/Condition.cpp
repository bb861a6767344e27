/*
 * Compares conditions field by field and checks that their numbers and list lengths fit together.
 */
#include "Mantlelib/Variables/Condition.h"

bool ConditionItem::operator==(const ConditionItem& other) const
{
    // Values are compared as text, so "1" and "1.0" differ even when dataType is Integer.
    return leftSide == other.leftSide && comparisonOperator == other.comparisonOperator && value == other.value
        && valueKind == other.valueKind && dataType == other.dataType;
}

bool Condition::isValid() const
{
    // Three items need two connectors. The empty case is separate because size() - 1 would ask for
    // -1.
    if (connectors.size() != (items.isEmpty() ? 0 : items.size() - 1))
        return false;
    if (precedence != AndFirst && precedence != OrFirst)
        return false;
    for (int connector : connectors) {
        if (connector != And && connector != Or)
            return false;
    }
    for (const ConditionItem& item : items) {
        if (item.comparisonOperator < 0 || item.comparisonOperator > 18 || item.valueKind < 0 || item.valueKind > 2)
            return false;
    }
    return true;
}

bool Condition::operator==(const Condition& other) const
{
    return items == other.items && connectors == other.connectors && precedence == other.precedence;
}
