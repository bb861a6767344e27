#pragma once

#include <QString>
#include <QStringList>

namespace TorvexSupportCommon::EditorsSortOrder {

// Where the client's resources keep the menu order of the editor keys.
inline constexpr char kResourcePath[] = ":/xml/xml_EditorsSortOrder.xml";

// The order list of an "EditorsSortOrderList" document: the text of each child element of the
// document element, in document order. Empty when the file is missing or not well-formed.
QStringList read(const QString& path);

// The given keys in the order of the list: each entry of the list gives the first key that is it
// (isEditorKey, so a file chooser's key with its filter takes the place of "choosefile"); keys the
// list does not name, and further keys for the same entry, are left out. An empty list gives the
// keys unchanged.
QStringList sort(const QStringList& keys, const QStringList& order);

} // namespace TorvexSupportCommon::EditorsSortOrder
