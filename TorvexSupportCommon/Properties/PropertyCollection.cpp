/*
 * Keeps an ordered list of child pointers and answers the value and editor parts of the property
 * interface with empty results. Adding a child makes this collection its parent property, and
 * taking it out resets that to null. Whatever is still listed at destruction is deleted, so a
 * caller that takes a child out becomes responsible for it.
 */
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QSet>

namespace TorvexSupportCommon {

PropertyCollection::PropertyCollection(const QString& name)
    : IPropertyGroup(name, QString(), nullptr)
{
}

PropertyCollection::~PropertyCollection()
{
    // A child appended twice is listed twice but owned once.
    const QSet<IProperty*> children(m_children.cbegin(), m_children.cend());
    qDeleteAll(children);
}

QVariant PropertyCollection::value() const
{
    return QVariant();
}

// Drops the value whatever the two flags say, and signals no change.
void PropertyCollection::setValue(const QVariant&, bool, bool)
{
}

QVariant PropertyCollection::previousValue() const
{
    return QVariant();
}

QVariant PropertyCollection::dependencyValue() const
{
    return QVariant();
}

void PropertyCollection::setDependencyValue(const QVariant&)
{
}

bool PropertyCollection::isGroup() const
{
    return true;
}

QWidget* PropertyCollection::createEditor(QWidget*, QObject*, const char*, bool)
{
    return nullptr;
}

void PropertyCollection::connectInvokeLastEditor(QWidget*, QObject*, const char*)
{
}

void PropertyCollection::connectLineTextEdited(QWidget*, QObject*, const char*)
{
}

QString PropertyCollection::valueText() const
{
    return QString();
}

int PropertyCollection::indexOf(IProperty* property) const
{
    return int(m_children.indexOf(property));
}

void PropertyCollection::insertChild(int index, IProperty* property)
{
    // The end position is refused too: with three children, 0 to 2 insert and 3 does nothing.
    // Adding at the end is left to appendChild.
    if (!property || index < 0 || index >= m_children.size())
        return;
    property->setParentProperty(this);
    m_children.insert(index, property);
}

int PropertyCollection::childCount(bool) const
{
    return int(m_children.size());
}

IProperty* PropertyCollection::childAt(int index, bool) const
{
    // A stale view index must never read past the list.
    Q_ASSERT_X(index >= 0 && index < m_children.size(), "PropertyCollection::childAt", "index out of range");
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return m_children.at(index);
}

void PropertyCollection::appendChild(IProperty* property)
{
    if (!property)
        return;
    // The property must not still be listed in another collection, since each collection deletes
    // what it lists.
    property->setParentProperty(this);
    m_children.append(property);
}

void PropertyCollection::removeChild(IProperty* property)
{
    if (!property)
        return;
    property->setParentProperty(nullptr);
    // Takes out repeated entries as well; one left behind would still be deleted by the
    // destructor.
    m_children.removeAll(property);
}

void PropertyCollection::removeAllChildren()
{
    // The destructor finds nothing to delete after this. A child listed twice simply has its
    // parent reset twice.
    while (!m_children.isEmpty())
        m_children.takeFirst()->setParentProperty(nullptr);
}

} // namespace TorvexSupportCommon
