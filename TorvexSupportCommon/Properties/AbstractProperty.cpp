/*
 * Keeps a value together with the child properties that depend on it, and works out which of them
 * are shown. "Equals" children are indexed by value as they are added, while "Not-equals" children
 * are tested afresh on each query. Adding and removing must therefore keep the child list and the
 * index in step. Lookups go through valueKey, so a new value takes effect at the next query.
 */
#include "TorvexSupportCommon/Properties/AbstractProperty.h"

#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "XmlVocabulary/XMLValues.h"

#include <QSet>
#include <QStringList>

namespace TorvexSupportCommon {

using QVCore::XMLValues;

// The previous value starts as a default T, which is a null string for QString.
template <class T>
AbstractProperty<T>::AbstractProperty(const T& value, const QString& localizedName, const QString& tagName,
                                      IPropertyParent* owner)
    : IPropertyGroup(localizedName, tagName, owner),
      m_value(value)
{
}

template <class T>
AbstractProperty<T>::~AbstractProperty()
{
    // The set drops repeats, so a child added twice is deleted once. It is also a copy, so the
    // deletion does not walk m_children itself.
    const QSet<IProperty*> children(m_children.cbegin(), m_children.cend());
    qDeleteAll(children);
}

template <class T>
QVariant AbstractProperty<T>::value() const
{
    return QVariant::fromValue(m_value);
}

template <class T>
QVariant AbstractProperty<T>::previousValue() const
{
    return QVariant::fromValue(m_previousValue);
}

template <class T>
QString AbstractProperty<T>::valueText() const
{
    return value().toString();
}

template <class T>
QVariant AbstractProperty<T>::dependencyValue() const
{
    return m_dependencyValue;
}

template <class T>
void AbstractProperty<T>::setDependencyValue(const QVariant& value)
{
    m_dependencyValue = value;
}

template <class T>
bool AbstractProperty<T>::isGroup() const
{
    return true;
}

// The old value is saved first, as the assignment overwrites it. Storing the same value twice
// makes both equal.
template <class T>
void AbstractProperty<T>::storeValue(const T& value)
{
    m_previousValue = m_value;
    m_value = value;
}

// Goes through the virtual valueText, so a subclass that changes the text also changes which
// dependents match.
template <class T>
QString AbstractProperty<T>::valueKey() const
{
    return valueText();
}

template <class T>
bool AbstractProperty<T>::showsAllChildren() const
{
    const EditorKeyRow* current = findEditorKey(editor());
    return current && current->standsForInline == StandsForInline::Yes && !valueKey().isEmpty();
}

template <class T>
QList<IProperty*> AbstractProperty<T>::activeChildren() const
{
    if (showsAllChildren())
        return m_children;
    const QString key = valueKey();
    // A key without dependents gives an empty list and adds nothing to the map. For the value "B",
    // an "Equals" child with "A;B" is found here and a "Not-equals" child with "A" is added below.
    QList<IProperty*> active = m_dependentsByValue.value(key);
    for (IProperty* child : m_children) {
        if (child->dependencyCondition() != XMLValues::CONDITION_NOTEQUALS)
            continue;
        const QStringList values = child->dependencyValue().toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!values.contains(key))
            active.append(child);
    }
    return active;
}

// Reads the dependency once, when the child is added; changing it later does not move the child in
// the index. An empty dependency value registers under "" with KeepEmptyParts and nowhere with
// SkipEmptyParts.
template <class T>
void AbstractProperty<T>::registerDependent(IProperty* property, Qt::SplitBehavior emptyValues)
{
    if (!property->isDependent() || property->dependencyCondition() != XMLValues::CONDITION_EQUALS)
        return;
    const QStringList values = property->dependencyValue().toString().split(QLatin1Char(';'), emptyValues);
    for (const QString& value : values) {
        // A value named twice ("A;A") still shows the dependent once.
        QList<IProperty*>& dependents = m_dependentsByValue[value];
        if (!dependents.contains(property))
            dependents.append(property);
    }
}

template <class T>
int AbstractProperty<T>::indexOf(IProperty* property) const
{
    // Gives -1 for a child that is not shown now.
    return int(activeChildren().indexOf(property));
}

template <class T>
void AbstractProperty<T>::appendChild(IProperty* property)
{
    if (!property)
        return;
    property->setParentProperty(this);
    m_children.append(property);
    registerDependent(property, Qt::KeepEmptyParts);
}

template <class T>
void AbstractProperty<T>::insertChild(int index, IProperty* property)
{
    // With 3 children the indexes 0 to 2 are taken; 3 is refused, and so is any index while the
    // list is empty. A refused property keeps its parent and stays with the caller.
    if (!property || index < 0 || index >= m_children.size())
        return;
    property->setParentProperty(this);
    m_children.insert(index, property);
    registerDependent(property, Qt::SkipEmptyParts);
}

template <class T>
int AbstractProperty<T>::childCount(bool activeOnly) const
{
    return int(activeOnly ? activeChildren().size() : m_children.size());
}

template <class T>
IProperty* AbstractProperty<T>::childAt(int index, bool activeOnly) const
{
    Q_ASSERT_X(index >= 0, "AbstractProperty::childAt", "index out of range");
    if (activeOnly && !showsAllChildren())
        return index >= 0 ? activeChildren().value(index) : nullptr;
    // A stale view index must never read past the list.
    Q_ASSERT_X(index < m_children.size(), "AbstractProperty::childAt", "index out of range");
    return m_children.value(index);
}

template <class T>
void AbstractProperty<T>::removeChild(IProperty* property)
{
    if (!property)
        return;
    property->setParentProperty(nullptr);
    m_children.removeAll(property);
    // One child may be registered under several values, so each list is searched. A pointer left
    // behind would dangle once the caller deletes the child.
    for (QList<IProperty*>& dependents : m_dependentsByValue)
        dependents.removeAll(property);
}

template <class T>
void AbstractProperty<T>::removeAllChildren()
{
    // Ends because removeChild takes out at least the first child each time. That relies on the
    // list holding no null, which appendChild and insertChild ensure.
    while (!m_children.isEmpty())
        removeChild(m_children.constFirst());
}

// The template bodies are in this source file, so another T needs its own line here and a matching
// extern line in the header.
template class AbstractProperty<QString>;

} // namespace TorvexSupportCommon
