#pragma once

#include "TorvexSupportCommon/Properties/FolderFilterChoice.h"

#include <QMap>
#include <QString>

class IPropertyParent;
class QWidget;

namespace TorvexSupportCommon {

// The one way a property value is obtained for an editor key. Keys whose result is fixed are
// answered here without touching *cancelled: the stored values of the special choices ("none"
// gives an empty text, "automanaged" "#automanaged#", "all" "All Files" or, for a folder filter,
// "All Folders", ...) and "inline", the inline default by value type ("bool": "Yes"; "number":
// the default value or "0"; "enum:a;b": the first key; any other: empty). Every other key goes,
// with all arguments unchanged, to the installed TorvexSupportUI::IEditorManager, which opens its
// dialog; on cancel that returns the current value and sets *cancelled. `editorList`: the
// property's editors, which with the value type say whether the value is a secret
// (PropertyEdit::editorList). Main thread only.
QString editPropertyValue(const QString& editorKey, const QString& currentValue, const QString& title,
                          const QString& hint, bool* cancelled, QMap<QString, QString>* dataMap,
                          const QString& valueType, const QString& currentEditor, const QString& contextName,
                          const QString& tagName, const QString& defaultValue, const QString& propertyName,
                          IPropertyParent* owner, QWidget* parent, const QString& editorList = QString());

// The value a special choice stores (for "all", "allother" and "no" a folder filter's own), paired
// with its key in one table, which the value texts (GenericValueOverrider) read back; null for a
// key whose result is not fixed ("inline" and the dialog editors).
const FolderFilterChoice<QString>* fixedChoice(const QString& editorKey);
// Whether the value names that special choice, by the same table: it is what the choice stores,
// for either value type; "none", which stores an empty text, is named by the text "None". An empty
// value names no choice.
bool namesFixedChoice(const QString& editorKey, const QString& value);

} // namespace TorvexSupportCommon
