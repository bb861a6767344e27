#include "TorvexSupportCommon/Properties/EditorsSortOrder.h"

#include "XmlVocabulary/XMLValues.h"

#include <QDomDocument>
#include <QFile>

namespace TorvexSupportCommon::EditorsSortOrder {

QStringList read(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QStringList();
    QStringList order;
    for (QDomElement entry = document.documentElement().firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        order.append(entry.firstChild().nodeValue());
    }
    return order;
}

QStringList sort(const QStringList& keys, const QStringList& order)
{
    if (order.isEmpty())
        return keys;
    QStringList sorted = order;
    const QString& chooseFile = QVCore::XMLValues::EDITOR_CHOOSEFILE;
    for (const QString& key : keys) {
        if (key.contains(chooseFile)) {
            const qsizetype place = sorted.indexOf(chooseFile);
            if (place >= 0)
                sorted[place] = key;
            break;
        }
    }
    sorted.removeIf([&](const QString& entry) { return !keys.contains(entry); });
    return sorted;
}

} // namespace TorvexSupportCommon::EditorsSortOrder
