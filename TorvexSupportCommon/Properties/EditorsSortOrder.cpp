/*
 * Loads a ranked list of editor keys from XML and arranges given keys by it. What read returns
 * serves as the order argument of sort, and because a failed read yields an empty list, sort then
 * hands the keys back as they came.
 */
#include "TorvexSupportCommon/Properties/EditorsSortOrder.h"

#include "TorvexSupportCommon/Properties/EditorKeyRows.h"

#include <QDomDocument>
#include <QFile>

#include <algorithm>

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
        // An element without child nodes has a null first child, whose value is empty, so it still
        // adds an empty entry.
        order.append(entry.firstChild().nodeValue());
    }
    return order;
}

QStringList sort(const QStringList& keys, const QStringList& order)
{
    if (order.isEmpty())
        return keys;
    QStringList sorted;
    for (const QString& entry : order) {
        // The search starts afresh for each entry, so an entry that the order repeats adds its key
        // again.
        const auto given = std::find_if(keys.cbegin(), keys.cend(),
                                        [&entry](const QString& key) { return isEditorKey(key, entry); });
        if (given != keys.cend())
            sorted.append(*given);
    }
    return sorted;
}

} // namespace TorvexSupportCommon::EditorsSortOrder
