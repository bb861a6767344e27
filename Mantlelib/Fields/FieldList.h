#pragma once

#include "Mantlelib/Fields/FlowObjectField.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace QVCore {

// Ordered field definitions with unique names: the storage behind flow objects and field sets.
// Names are looked up through an index, so reading a set of many fields stays linear.
class FieldList
{
public:
    FieldList() = default;
    // Copies hold their own definitions.
    FieldList(const FieldList& other);
    FieldList& operator=(const FieldList& other);

    QList<FlowObjectField> fields() const { return m_fields; }
    int count() const { return m_fields.size(); }
    int indexOf(const QString& name) const;
    // The definition of that name, or a null field.
    FlowObjectField field(const QString& name) const;

    // Stores the field itself; a definition of the same name is replaced in place. Refuses null
    // fields and names that are not XML element names (a set must always write well-formed text).
    bool put(const FlowObjectField& field);
    void remove(const QString& name);
    // Removes every definition whose name is in the set, in one pass.
    void remove(const QSet<QString>& names);
    void clear();

    // Reads the child elements of the reader's current element as fields (element name, attributes
    // in document order, text as value); false when the XML is not well-formed.
    bool readChildren(QXmlStreamReader& reader);
    // Writes one element per field.
    void writeChildren(QXmlStreamWriter& writer) const;

    static bool isXmlName(const QString& name);

private:
    void reindex();

    QList<FlowObjectField> m_fields;
    // Name -> position in m_fields.
    QHash<QString, qsizetype> m_index;
};

} // namespace QVCore
