/*
 * Makes a group's signal connections reach its whole subtree: the group connects itself through
 * the base class, then hands the same request to its direct children.
 */
#include "TorvexSupportCommon/Properties/IPropertyGroup.h"

namespace TorvexSupportCommon {

IProperty* IPropertyGroup::child(int index)
{
    return childAt(index, true);
}

bool IPropertyGroup::connectPropertyChanged(QObject* receiver, const char* slot, bool recursive)
{
    const bool connected = IProperty::connectPropertyChanged(receiver, slot, recursive);
    // The result tells only of the group's own connection; those of the children are not reported.
    if (recursive)
        connectChildren(&IProperty::connectPropertyChanged, receiver, slot);
    return connected;
}

bool IPropertyGroup::connectPropertyChangeFailed(QObject* receiver, const char* slot, bool recursive)
{
    const bool connected = IProperty::connectPropertyChangeFailed(receiver, slot, recursive);
    if (recursive)
        connectChildren(&IProperty::connectPropertyChangeFailed, receiver, slot);
    return connected;
}

void IPropertyGroup::connectChildren(Connect connect, QObject* receiver, const char* slot)
{
    // The member pointer dispatches virtually, so a child that is itself a group runs its override
    // and recurses.
    for (int i = 0; i < childCount(false); ++i)
        (childAt(i, false)->*connect)(receiver, slot, true);
}

} // namespace TorvexSupportCommon
