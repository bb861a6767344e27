#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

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
    // the editor list, which startingValue and acceptedAnswer ask for every dialog.
    bool isSecret() const;
    // How a dialog shows the value it starts from.
    enum class Shows { InClear, Masked };
    // The value a dialog starts from: the current value, but never a secret for a dialog that shows
    // its start in clear, whichever editor is current: such a dialog starts as it does from no value
    // (empty text, no records, today's date, the chooser's usual folder, no remote path, a new
    // working file for the external editor). A dialog that masks what it shows (the password list,
    // the accounts' passwords) starts from the value, secret or not.
    QString startingValue(Shows shows = Shows::InClear) const;
    // Whether the current value is a text the dialogs of texts with variables start from: while
    // their key is the current editor and, for a key that stands for the inline field
    // (EditorKeyRow::standsForInline), while the inline field is. They start from its
    // startingValue, so a secret starts them empty too.
    bool valueIsOwnText() const;
    // What an accepted dialog gives: its answer; but a secret stays whole when the answer is the one
    // the same dialog gives untouched (`untouched`, read from it as it opened: runEditorDialog). A
    // dialog started on a secret starts without it, or masks it, so OK on what it shows never stores
    // that start or a mask, nor a click that changed nothing; any answer the user made (typed, picked,
    // added, removed, by mouse or keyboard) replaces the secret.
    QString acceptedAnswer(const QString& answer, const QString& untouched) const;
    // An attribute of the property's definition as the owner gives it; empty without an owner.
    QString ownerAttribute(const QString& attributeKey) const;
    // The description, followed on a line of its own by that attribute of the definition when the
    // owner gives one.
    QString descriptionWithOwnerMessage(const QString& attributeKey) const;
    // The owner's choices for a library editor; empty without an owner.
    QStringList ownerLibraryItems() const;
};

// Runs the dialog modally and tells whether it was accepted. With a geometry name, its remembered
// size and place are put back first and kept after an accepted run (a cancelled run keeps nothing).
// `asItOpens` runs once the dialog has been built and again once it is shown, before any input can
// reach it: where a dialog's untouched answer is read.
bool runEditorDialog(QDialog& dialog, const EditorCall& call, const QString& geometryName,
                     const std::function<void()>& asItOpens = {});

// Runs the dialog and answers convert(dialog) when it was accepted (EditorCall::acceptedAnswer),
// else the cancelled answer. For a secret, convert also reads the dialog as it opens: what OK on
// its untouched start gives.
template <typename Dialog, typename Convert>
QString editInDialog(Dialog& dialog, const EditorCall& call, const QString& geometryName, Convert convert)
{
    QString untouched;
    const bool accepted = runEditorDialog(dialog, call, geometryName, [&] {
        if (call.isSecret())
            untouched = convert(dialog);
    });
    if (!accepted)
        return call.cancel();
    return call.acceptedAnswer(convert(dialog), untouched);
}

// The entries of a value list when its value description was written for `type`, else none.
QStringList valueListOfType(const QString& value, const QString& type);
// A value list's stored form: empty for no entries, else its value description of `type`.
QString storedValueList(const QString& type, const QStringList& entries);
// The lines of a text, empty ones left out.
QStringList nonEmptyLines(const QString& text);

} // namespace GuiLib
