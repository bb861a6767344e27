#include "Mantlelib/Fields/DynamicList.h"

#include "Mantlelib/Fields/ElementContent.h"
#include "Mantlelib/MantleKeys.h"
#include "Mantlelib/Xml/XmlBounds.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDomDocument>

namespace QVCore {

DynamicList::DynamicList(const QString& value)
{
    QDomDocument document;
    if (!setBoundedContent(document, value, false))
        return;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QVCore::XMLKey::VALUEDESCRIPTION
        || root.attribute(QVCore::XMLKey::TYPE) != QVCore::XMLValues::EDITOR_DYNAMICLIST) {
        return;
    }
    const QDomElement values = root.firstChildElement(QLatin1String(MantleKeys::DYNAMICVALUES));
    if (values.isNull())
        return;
    m_values = elementContent(values);
    m_valuesEditor = values.attribute(QVCore::XMLKey::EDITOR);
    const QDomElement defaultValue = root.firstChildElement(QLatin1String(MantleKeys::DEFAULTVALUE));
    m_default = elementContent(defaultValue);
    m_defaultEditor = defaultValue.attribute(QVCore::XMLKey::EDITOR);
    m_valid = true;
}

void DynamicList::GetDynamicValues(QString& values, QString& editor) const
{
    values = m_values;
    editor = m_valuesEditor;
}

void DynamicList::GetDefaultValue(QString& value, QString& editor) const
{
    value = m_default;
    editor = m_defaultEditor;
}

} // namespace QVCore
