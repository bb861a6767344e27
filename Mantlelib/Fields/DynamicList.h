#pragma once

#include <QString>

namespace QVCore {

// A dropdown list whose values are computed: the value text
// <ValueDescription Type="dynamiclist"><DynamicValues Editor="..">..</DynamicValues>
// <DefaultValue Editor="..">..</DefaultValue></ValueDescription>. The contents may be plain text or
// XML of their own; both are given back as text, and what ToXml wrote comes back exactly.
class DynamicList
{
public:
    explicit DynamicList(const QString& value);

    // False when the text is not such a description (also when it declares a document type).
    bool IsValid() const { return m_valid; }
    void GetDynamicValues(QString& values, QString& editor) const;
    void GetDefaultValue(QString& value, QString& editor) const;

    // The description of the values and the default, each with the key of its editor. A content
    // that is XML as this library writes it (a database request, a location) goes in as elements;
    // any other text is escaped.
    static QString ToXml(const QString& values, const QString& valuesEditor, const QString& defaultValue,
                         const QString& defaultEditor);

private:
    bool m_valid = false;
    QString m_values;
    QString m_valuesEditor;
    QString m_default;
    QString m_defaultEditor;
};

} // namespace QVCore
