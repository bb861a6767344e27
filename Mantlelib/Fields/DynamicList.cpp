#include "Mantlelib/Fields/DynamicList.h"

#include "Mantlelib/MantleKeys.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDomDocument>
#include <QTextStream>

namespace QVCore {

namespace {

// The element's content as text: its own text, or its child markup written out as it stands.
QString contentOf(const QDomElement& element)
{
    bool hasChildElements = false;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling())
        hasChildElements = hasChildElements || node.isElement();
    if (!hasChildElements)
        return element.text();
    QString markup;
    QTextStream stream(&markup);
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling())
        node.save(stream, -1);
    stream.flush();
    return markup;
}

} // namespace

DynamicList::DynamicList(const QString& value)
{
    QDomDocument document;
    if (!document.setContent(value))
        return;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QVCore::XMLKey::VALUEDESCRIPTION
        || root.attribute(QVCore::XMLKey::TYPE) != QVCore::XMLValues::EDITOR_DYNAMICLIST) {
        return;
    }
    const QDomElement values = root.firstChildElement(QLatin1String(MantleKeys::DYNAMICVALUES));
    if (values.isNull())
        return;
    m_values = contentOf(values);
    m_valuesEditor = values.attribute(QVCore::XMLKey::EDITOR);
    const QDomElement defaultValue = root.firstChildElement(QLatin1String(MantleKeys::DEFAULTVALUE));
    m_default = contentOf(defaultValue);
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
