#pragma once

#include <QString>

// The data types of a metadata field as the user names them ("Single-line text", "Password",
// "Date", "Number", "Hours and minutes", "No-yes list", "Dropdown list") and the editor key and
// editor type that a field definition stores for each.
class EditorNames
{
public:
    // Editor key and editor type of a data type, whatever its letter case ("password" is
    // "Password"). A dropdown list's type is "enum:" followed by its items; an unknown data type is
    // treated as a single-line text. A non-empty current editor key is kept as the editor key.
    static void getEditorKey(const QString& dataType, const QString& currentEditorKey, const QString& items,
                             QString& editorKey, QString& editorType);
    // The data type of an editor key and editor type: the key "dynamiclist" and every choice list's
    // type (QVCore::isEnumType) give "Dropdown list"; an unknown type gives "Single-line text".
    static QString getEditorName(const QString& editorKey, const QString& editorType);
};
