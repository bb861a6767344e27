#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class IPropertyParent;
class QDialog;
class QWidget;

namespace TorvexSupportCommon {
struct EditorKeyRow;
}

namespace GuiLib {

// One call of the editor dispatch: the arguments of TorvexEditorManager::editProperty, with the
// key's row and the parent of its dialog already resolved. Lives for the call; the references are
// the caller's. What sets apart keys that share a dialog is the row's (variant); no editor function
// tests the key.
struct EditorCall
{
    const TorvexSupportCommon::EditorKeyRow& row;
    const QString& editorKey;
    const QString& currentValue;
    const QString& title;
    const QString& description;
    bool* cancelled;
    QMap<QString, QString>* dataMap;
    const QString& editorType;
    const QString& currentEditor;
    const QString& contextName;
    const QString& propertyTag;
    const QString& propertyName;
    IPropertyParent* owner;
    QWidget* parent;
    // The value is a secret (QVCore::isSecretInput): by its type or its field's editor list.
    bool secret;

    // The answer of a cancelled editor: the current value, with the caller's flag set.
    QString cancel() const;
    // Whether the dialog starts from the current value: while the key is the current editor, and for
    // a key that stands for the inline field (EditorKeyRow::standsForInline) also while the inline
    // field is current, unless its value is a secret (which no text dialog shows).
    bool startsFromValue() const;
    // An attribute of the property's definition as the owner gives it; empty without an owner.
    QString ownerAttribute(const QString& attributeKey) const;
    // The description, followed on a line of its own by that attribute of the definition when the
    // owner gives one.
    QString descriptionWithOwnerMessage(const QString& attributeKey) const;
    // The owner's choices for a library editor; empty without an owner.
    QStringList ownerLibraryItems() const;
};

// Runs the dialog modally. With a geometry name, its remembered size and place are put back
// first and kept after an accepted run (a cancelled run keeps nothing). True when accepted.
bool runEditorDialog(QDialog& dialog, const EditorCall& call, const QString& geometryName);

// Runs the dialog and answers convert(dialog) when it was accepted, else the cancelled answer.
template <typename Dialog, typename Convert>
QString editInDialog(Dialog& dialog, const EditorCall& call, const QString& geometryName, Convert convert)
{
    if (!runEditorDialog(dialog, call, geometryName))
        return call.cancel();
    return convert(dialog);
}

// The entries of a value list when its value description was written for `type`, else none.
QStringList valueListOfType(const QString& value, const QString& type);
// A value list's stored form: empty for no entries, else its value description of `type`.
QString storedValueList(const QString& type, const QStringList& entries);
// The lines of a text, empty ones left out.
QStringList nonEmptyLines(const QString& text);

} // namespace GuiLib
