#pragma once

#include <QString>

namespace QVCore {

// A dropdown list whose values are computed: the value text
// <ValueDescription Type="dynamiclist"><DynamicValues Editor="..">..</DynamicValues>
// <DefaultValue Editor="..">..</DefaultValue></ValueDescription>. The contents may be plain text or
// XML of their own; both are given back as text.
class DynamicList
{
public:
    explicit DynamicList(const QString& value);

    // False when the text is not such a description.
    bool IsValid() const { return m_valid; }
    void GetDynamicValues(QString& values, QString& editor) const;
    void GetDefaultValue(QString& value, QString& editor) const;

private:
    bool m_valid = false;
    QString m_values;
    QString m_valuesEditor;
    QString m_default;
    QString m_defaultEditor;
};

} // namespace QVCore
