#pragma once

#include "TorvexSupportCommon/Properties/IProperty.h"

namespace TorvexSupportCommon {

// A property with child properties. "Active only" selects the children shown for the group's
// current value (it matters for the generic property's dependents); callers bound an index by
// childCount with the same flag.
class IPropertyGroup : public IProperty
{
    Q_OBJECT

public:
    using IProperty::IProperty;

    IProperty* child(int index) override;
    // Connect this group and, when recursive, every descendant (active or not).
    bool connectPropertyChanged(QObject* receiver, const char* slot, bool recursive) override;
    bool connectPropertyChangeFailed(QObject* receiver, const char* slot, bool recursive) override;

    // Position in the child list, -1 when absent.
    virtual int indexOf(IProperty* property) const = 0;
    // Adds and adopts the child only when 0 <= index < childCount (so never as the last one);
    // otherwise, or for null, nothing happens.
    virtual void insertChild(int index, IProperty* property) = 0;
    virtual int childCount(bool activeOnly) const = 0;
    // An index outside 0 .. count - 1 asserts in debug builds and gives null otherwise.
    virtual IProperty* childAt(int index, bool activeOnly) const = 0;
    // Null is ignored; adopts the child.
    virtual void appendChild(IProperty* property) = 0;
    // Null is ignored; resets the property's parent (also when it was no child) and removes every
    // occurrence. Deletes nothing.
    virtual void removeChild(IProperty* property) = 0;
    // Hands every child back to the caller with its parent reset. Deletes nothing.
    virtual void removeAllChildren() = 0;

private:
    using Connect = bool (IProperty::*)(QObject*, const char*, bool);
    void connectChildren(Connect connect, QObject* receiver, const char* slot);
};

} // namespace TorvexSupportCommon
