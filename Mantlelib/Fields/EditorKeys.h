#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// How every layer reads a property's editor list (a field definition's "Editor") and its editor type
// ("Type"): the field sets here and the properties framework, the metadata form and the editor
// dialogs above read them through these rules alone.
namespace QVCore {

// An editor list is its keys between ";", empty ones left out. A key of a list, or a current
// editor, is a vocabulary key when it is that text, letter case included, except that any key
// holding the word "choosefile" is the file chooser's ("mychoosefileX" too): that key may carry a
// file filter (fileChooserFilter).
QStringList editorListKeys(const QString& editorList);
bool isEditorKey(QStringView key, const QString& vocabularyKey);
// Whether one of the list's keys is the vocabulary key.
bool editorListHolds(const QString& editorList, const QString& vocabularyKey);
// The same for keys already taken apart (editorListKeys, or a part of them).
bool keysHold(const QStringList& keys, const QString& vocabularyKey);
// Takes the first of the keys that is the vocabulary key out; false when none is.
bool removeFirstKey(QStringList& keys, const QString& vocabularyKey);
// The list's first key; empty when it has none.
QString firstEditorKey(const QString& editorList);

// The file filter a file chooser's key carries, in Qt's form: the key split at "|", empty parts
// left out, gives the filter as its second part ("choosefile|Images (*.png)": "Images (*.png)");
// further parts are ignored. Empty when the key carries none. A list is split at ";" before its
// keys are read, so a filter never holds ";": Qt's separator of several filters, ";;", ends the key
// ("choosefile|A (*.a);;B (*.b)" in a list is the chooser's key with the filter "A (*.a)", then the
// key "B (*.b)", which names no editor).
QString fileChooserFilter(QStringView key);

// A choice list's type is "enum:" followed by its items, separated by ";". A type is one when it
// starts with "enum", letter case included: every writer writes "enum:", and a type that starts with
// the word in another case is no choice list for any reader.
bool isEnumType(const QString& editorType);
// The items of a choice list's type: the text after its first ":" (empty for any other type).
QString enumItems(const QString& editorType);
// Those items one by one, empty ones left out (none for any other type).
QStringList enumItemList(const QString& editorType);
// The choice list's type of items: "enum:" and the items as they are (already joined by ";"), or
// one by one.
QString enumType(const QString& items);
QString enumType(const QStringList& items);

// Whether the value of a field (a property) of that type and editor list is a secret: its type is
// "password", or "hidden" is among its editors (its input is masked, whatever the type), or
// "passwdef" is (its values are passwords). The one reading every layer asks: a secret is masked
// (or summarised) wherever it shows, in its field, the value column and every tool tip; no dialog
// shows it in clear, whichever editor is current (a dialog starts empty, or masks it; OK on that
// untouched start keeps the secret whole, never stores the start or a mask; a typed text replaces
// it); and it is never logged, remembered or stored in the clear (QVCore::withoutSecrets,
// SecretValues.h, which also finds the secrets inside other values: mail accounts, data sources).
bool isSecretInput(const QString& editorType, const QString& editorList);
// What a secret shows as where a text stands for it: one "*" for each of its characters.
QString maskedSecret(const QString& value);

} // namespace QVCore
