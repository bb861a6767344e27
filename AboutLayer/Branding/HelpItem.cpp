/*
 * Overwrites all three fields from the element; a missing attribute reads as empty, which leaves
 * the entry visible.
 */
#include "AboutLayer/Branding/HelpItem.h"

#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDomElement>

void HelpItem::read(const QDomElement& element)
{
    name = element.attribute(QVCore::XMLKey::NAME);
    target = element.text();
    hidden = element.attribute(QVCore::XMLKey::HIDDEN) == QVCore::XMLValues::YES;
}
