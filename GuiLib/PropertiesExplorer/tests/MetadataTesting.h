#pragma once

// What the tests of the metadata field editors share: field sets written briefly and the tree as
// an outline of field names.

#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"
#include "Mantlelib/Fields/FlowObjectField.h"
#include "Mantlelib/Fields/MetadataFields.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace MetadataTesting {

using Attributes = QList<QPair<QString, QString>>;

// A definition labelled `label` with an empty description, then `attributes` in order.
inline QVCore::FlowObjectField field(const QString& name, const QString& label, const Attributes& attributes = {},
                                     const QString& value = QString())
{
    QVCore::FlowObjectField definition(name);
    definition.setProperty(QStringLiteral("LocalizedTagName"), label);
    definition.setProperty(QStringLiteral("Tooltip"), QString());
    for (const auto& attribute : attributes)
        definition.setProperty(attribute.first, attribute.second);
    definition.setValue(value);
    return definition;
}

// A definition shown under `master` for `shownFor`.
inline QVCore::FlowObjectField dependent(const QString& name, const QString& master,
                                         const QString& shownFor = QString())
{
    return field(name, name, {{QStringLiteral("Dependency"), master}, {QStringLiteral("Dependencyvalue"), shownFor}});
}

inline MetadataFields fieldSet(const QList<QVCore::FlowObjectField>& definitions)
{
    MetadataFields set;
    for (const QVCore::FlowObjectField& definition : definitions)
        set.addField(definition);
    return set;
}

// A(B(F) C) D(E): B and C shown under A for "x" and "y", F under B for "f", E under D for "z".
inline MetadataFields familySet()
{
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const QString d = QStringLiteral("D");
    return fieldSet({field(a, a), dependent(b, a, QStringLiteral("x")), dependent(QStringLiteral("F"), b, QStringLiteral("f")),
                     dependent(QStringLiteral("C"), a, QStringLiteral("y")), field(d, d),
                     dependent(QStringLiteral("E"), d, QStringLiteral("z"))});
}

// The items below `under` by field name, dependents in brackets: "A(B C(D)) E".
inline QString outline(const QTreeWidgetItem* under)
{
    QStringList parts;
    for (int i = 0; i < under->childCount(); ++i) {
        const QTreeWidgetItem* child = under->child(i);
        QString part = GuiLib::MetadataTree::fieldName(child);
        if (child->childCount() > 0)
            part += QLatin1Char('(') + outline(child) + QLatin1Char(')');
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

inline QString outline(const QTreeWidget& tree)
{
    return outline(tree.invisibleRootItem());
}

inline QTreeWidgetItem* itemNamed(const QTreeWidget& tree, const QString& name)
{
    QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree));
    for (; *it; ++it) {
        if (GuiLib::MetadataTree::fieldName(*it) == name)
            return *it;
    }
    return nullptr;
}

// The definitions' names of a field-set text, in order.
inline QStringList namesOf(const QString& xml)
{
    QStringList names;
    const QList<QVCore::FlowObjectField> definitions = MetadataFields(xml).getFields();
    for (const QVCore::FlowObjectField& definition : definitions)
        names.append(definition.getName());
    return names;
}

} // namespace MetadataTesting
