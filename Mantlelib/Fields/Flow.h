#pragma once

#include "Mantlelib/Fields/FieldList.h"

#include <QString>

namespace QVCore {

// A property definition in object form: a root element (named "Object" in the built-in templates)
// whose "Fields" child holds one element per field.
class FlowObject
{
public:
    FlowObject() = default;

    // False when the text was not a well-formed object form; the object then has no fields.
    bool isValid() const { return m_valid; }
    // The root element's name and its "LocalizedTagName".
    QString getType() const { return m_type; }
    QString getLocalizedName() const { return m_localizedName; }

    // The fields in document order.
    QList<FlowObjectField> getFields() const { return m_fields.fields(); }
    // A handle on the field of that name, or a null field.
    FlowObjectField getField(const QString& name) const { return m_fields.field(name); }

private:
    friend class Flow;
    bool m_valid = false;
    QString m_type;
    QString m_localizedName;
    FieldList m_fields;
};

// Reads property definitions into flow objects.
class Flow
{
public:
    // A new flow with no objects; the caller owns it.
    static Flow* createEmptyFlow(const QString& name);

    QString getName() const { return m_name; }

    // A new flow object read from the object form; the caller owns it. It is never null: a text
    // that cannot be read gives an object whose isValid() is false.
    FlowObject* createFromXml(const QString& text) const;

private:
    explicit Flow(const QString& name);
    QString m_name;
};

} // namespace QVCore
