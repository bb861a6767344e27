#pragma once

#include "TorvexSupportCommon/Properties/IPropertyGroup.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace TorvexSupportCommon {

// A property that holds a value and may have dependent children: properties shown under it only
// while its value matches. A dependent (IProperty::isDependent) carries as dependency value the
// values of this property, joined by ";", for which it is active, and a dependency condition:
//   "Equals"     active while this property's value is one of those values (exact, case-sensitive);
//   "Not-equals" active while the value is none of them (the empty value included);
//   anything else never active. A child that is not dependent keeps "Equals" and is never active.
// The active children are those registered for the current value, in registration order, then
// the "Not-equals" ones in child order. While the current editor stands for the inline field
// (EditorKeyRow::standsForInline: a script, a text with variables) and the value is not empty,
// every child counts as active (the value may name any of them).
//
// "Active only" in the group operations selects the active children; indexOf always counts
// among the children shown. The property owns its children (each is deleted once, whatever lists
// it is in); removeChild and removeAllChildren hand them back without deleting.
// Only AbstractProperty<QString> exists. Main thread only.
template <class T>
class AbstractProperty : public IPropertyGroup
{
public:
    AbstractProperty(const T& value, const QString& localizedName, const QString& tagName, IPropertyParent* owner);
    ~AbstractProperty() override;

    QVariant value() const override;
    QVariant previousValue() const override;
    QString valueText() const override;
    QVariant dependencyValue() const override;
    void setDependencyValue(const QVariant& value) override;
    bool isGroup() const override;

    int indexOf(IProperty* property) const override;
    // The child is registered under each of its dependency values, empty ones included ("A;"
    // registers under "A" and "").
    void appendChild(IProperty* property) override;
    // Only for 0 <= index < childCount(false); registers like appendChild but without empty
    // dependency values.
    void insertChild(int index, IProperty* property) override;
    int childCount(bool activeOnly) const override;
    // Null for an active index at or beyond the active children. An index outside the whole child
    // list, or a negative one, asserts in debug builds and gives null otherwise.
    IProperty* childAt(int index, bool activeOnly) const override;
    void removeChild(IProperty* property) override;
    void removeAllChildren() override;

protected:
    const T& currentValue() const { return m_value; }
    // The old value becomes the previous value.
    void storeValue(const T& value);

private:
    QString valueKey() const;
    bool showsAllChildren() const;
    QList<IProperty*> activeChildren() const;
    void registerDependent(IProperty* property, Qt::SplitBehavior emptyValues);

    T m_value;
    T m_previousValue;
    QVariant m_dependencyValue;
    QList<IProperty*> m_children;
    QMap<QString, QList<IProperty*>> m_dependentsByValue;
};

extern template class AbstractProperty<QString>;

} // namespace TorvexSupportCommon
