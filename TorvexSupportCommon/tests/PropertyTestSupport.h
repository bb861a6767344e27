#pragma once

#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QSet>

namespace PropertyTest {

// A value property with no editor: enough of IProperty for the tree operations.
class LeafProperty : public TorvexSupportCommon::IProperty
{
    Q_OBJECT

public:
    explicit LeafProperty(const QString& tagName, IPropertyParent* owner = nullptr)
        : IProperty(tagName, tagName, owner)
    {
    }

    QVariant value() const override { return m_value; }
    void setValue(const QVariant& value, bool, bool) override { m_value = value; }
    QVariant previousValue() const override { return QVariant(); }
    QVariant dependencyValue() const override { return QVariant(); }
    void setDependencyValue(const QVariant&) override {}
    bool isGroup() const override { return false; }
    QWidget* createEditor(QWidget*, QObject*, const char*, bool) override { return nullptr; }
    void connectInvokeLastEditor(QWidget*, QObject*, const char*) override {}
    void connectLineTextEdited(QWidget*, QObject*, const char*) override {}
    QString valueText() const override { return m_value.toString(); }
    IProperty* child(int) override { return nullptr; }

private:
    QVariant m_value;
};

// A group whose inactive children (dependents not shown for the current value) are left out when
// only active ones are asked for.
class DependentsGroup : public TorvexSupportCommon::PropertyCollection
{
    Q_OBJECT

public:
    using PropertyCollection::PropertyCollection;

    void appendInactive(IProperty* property)
    {
        appendChild(property);
        m_inactive.insert(property);
    }

    int childCount(bool activeOnly) const override { return int(children(activeOnly).size()); }
    IProperty* childAt(int index, bool activeOnly) const override { return children(activeOnly).value(index); }

private:
    QList<IProperty*> children(bool activeOnly) const
    {
        QList<IProperty*> all;
        for (int i = 0; i < PropertyCollection::childCount(false); ++i) {
            IProperty* child = PropertyCollection::childAt(i, false);
            if (!activeOnly || !m_inactive.contains(child))
                all.append(child);
        }
        return all;
    }

    QSet<IProperty*> m_inactive;
};

} // namespace PropertyTest
