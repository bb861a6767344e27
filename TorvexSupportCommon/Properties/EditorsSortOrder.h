#pragma once

#include <QString>
#include <QStringList>

namespace TorvexSupportCommon::EditorsSortOrder {

// Where the client's resources keep the menu order of the editor keys.
inline constexpr char kResourcePath[] = ":/xml/xml_EditorsSortOrder.xml";

// The order list of an "EditorsSortOrderList" document: the text of each child element of the
// document element, in document order. Empty when the file is missing or not well-formed.
QStringList read(const QString& path);

// The given keys in the order of the list. A key containing "choosefile" (it may carry a file
// filter after the word) takes the place of the entry "choosefile" (only the first such key);
// keys the list does not name are left out. An empty list gives the keys unchanged.
QStringList sort(const QStringList& keys, const QStringList& order);

} // namespace TorvexSupportCommon::EditorsSortOrder
