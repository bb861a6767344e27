#pragma once

#include "Mantlelib/Fields/FieldList.h"

#include <QString>

// A set of field definitions kept as a value description: root "ValueDescription" whose "Type"
// names the kind of set, one child element per field (element name = field name, attributes =
// properties in order, text = value). Copies hold their own definitions.
class TorvexFields
{
public:
    virtual ~TorvexFields() = default;

    // False when the text the set was built from was not a readable set of this kind.
    bool isValid() const { return m_valid; }
    QString getType() const { return m_type; }

    // The definitions in set order.
    QList<QVCore::FlowObjectField> getFields() const { return m_fields.fields(); }
    // A handle into the set, or a null field when no definition has that name.
    QVCore::FlowObjectField getField(const QString& name) const { return m_fields.field(name); }

    // Adds a copy of the definition (after the others, or in place of one with the same name);
    // false for a null field or a name that is not an XML element name.
    bool addField(const QVCore::FlowObjectField& field);
    // Removes the named definition and, when asked, every definition that depends on it
    // (its "Dependency" names it), all the way down.
    void RemoveField(const QString& name, bool withDependents);
    void RemoveAllFields();

    // Merge: each definition of the other set, in its order, replaces the one of the same name
    // here in place, or is appended.
    TorvexFields& operator<<(const TorvexFields& other);

    // The set as text, one blank of indentation per level, no XML declaration.
    QString toXmlString() const;

protected:
    explicit TorvexFields(const QString& type);
    // Reads the text; an empty text is a valid empty set.
    void readXml(const QString& text);
    // Adds a definition the set made itself (no copy).
    bool putField(const QVCore::FlowObjectField& field) { return m_fields.put(field); }

private:
    QString m_type;
    bool m_valid = true;
    QVCore::FieldList m_fields;
};
