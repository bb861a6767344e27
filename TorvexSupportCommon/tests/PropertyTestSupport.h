#pragma once

#include "TorvexSupportCommon/Properties/IPropertyParent.h"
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

// The owner of a property set, answering as set: its context name, whether it accepts a property
// (with the warning it gives), and its auxiliary text.
class TestOwner : public IPropertyParent
{
public:
    explicit TestOwner(const QString& name = QStringLiteral("Test"))
        : m_name(name)
    {
    }

    void rejectWith(const QString& warning)
    {
        m_accepts = false;
        m_warning = warning;
    }
    void setAuxiliaryText(const QString& text) { m_auxiliaryText = text; }

    QString libraryContext() override { return QString(); }
    QWidget* parentWidget() override { return nullptr; }
    bool validateProperty(const QString&, QString& warning) override
    {
        warning = m_warning;
        return m_accepts;
    }
    QString parentName() override { return m_name; }
    QString propertyAttribute(const QString&, const QString&) override { return QString(); }
    QStringList libraryItems(const QString&, const QString&, const QString&) override { return {}; }
    QString auxiliaryText() override { return m_auxiliaryText; }

private:
    QString m_name;
    bool m_accepts = true;
    QString m_warning;
    QString m_auxiliaryText;
};

} // namespace PropertyTest
