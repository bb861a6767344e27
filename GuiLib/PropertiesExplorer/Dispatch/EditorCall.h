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
    // The property's editors (PropertyEdit::editorList).
    const QString& editorList;

    // The answer of a cancelled editor: the current value, with the caller's flag set.
    QString cancel() const;
    // Whether the value is a secret: the one reading (QVCore::isSecretInput) of the editor type and
    // the editor list.
    bool isSecret() const;
    // The value a dialog starts from. A secret starts a dialog that shows its start in clear only when
    // that dialog set it (its key is the current editor): typed into the masked field, or set by
    // another editor, it starts the dialog empty, and the dialog's answer (or, cancelled, the current
    // value) is what comes back, never a mask. The dialogs that mask what they show (the password
    // list, the accounts' passwords) start from the current value itself.
    QString startingValue() const;
    // Whether a dialog of texts with variables starts from the current value: while the key is the
    // current editor, and for a key that stands for the inline field (EditorKeyRow::standsForInline)
    // also while the inline field is current, unless the value is a secret (startingValue).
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
