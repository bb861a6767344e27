#pragma once

#include "TorvexSupportCommon/Properties/AbstractProperty.h"

#include <QString>

namespace TorvexSupportCommon {

// The one concrete value property: a string value described by
//   - an editor type: "string", "number", "bool", "time", "date", "datetime", "password", "path",
//     "filefilter", "folderfilter", "stringlist", "dbconnections" or "enum:" and the choices
//     joined by ";";
//   - an editor list: the keys of the editors that may set it, joined by ";" ("inline;description");
//   - the current editor (IProperty::editor), a default value, a tool tip and a read-only flag.
// Built from property definitions and preference definitions, shown by the properties explorer
// and the form, edited in place by GenericPropertyEditor or, for dialog editors, through
// editPropertyValue.
//
// Validation: only an editor list with "inline" gets a validator, chosen by editor type and tag
// name ("number": 0..999999, "CorneringFactor" -90..90, "SetJobPriority" +-999999999; the two
// listening ports 1..65535; e-mail lists; times; server addresses), and a validation pattern
// ("Format") replaces it with a pattern validator that matches the whole text. A pattern that does
// not compile installs no pattern validator and writes one warning. While the current editor is
// "inline", a value the validator does not find Acceptable is not stored: propertyChangeFailed().
//
// Ownership: the validators are QObject children of the property; the children are owned as
// AbstractProperty says. Main thread only.
class GenericProperty : public AbstractProperty<QString>
{
    Q_OBJECT

public:
    // With an editor choice (hasEditorChoice) and no current editor, the editor becomes
    // "automanaged" for a "Path" valued "#automanaged#", else "inline". A new property's editor
    // has not changed yet: previousEditor() equals editor().
    GenericProperty(const QString& value, const QString& localizedName, const QString& tagName,
                    const QString& editorType, const QString& editorList, const QString& validation,
                    const QString& defaultValue, const QString& toolTip, const QString& currentEditor,
                    IPropertyParent* owner, bool readOnly);

    // Assigns value as text. An equal text is assigned (and announced) only when forced, when the
    // editor changed with the last setEditor or when the attribute map is not empty. Under a time
    // validator ":" (an untouched "99:99" mask) is stored empty.
    void setValue(const QVariant& value, bool silent, bool force) override;
    // A GenericPropertyEditor holding the value; its valueChanged() goes to receiver's slot (none
    // when receiver is null). In place: every field is drawn without a frame (view cells). For
    // "FTPDirectory" the editor's data map holds the FTP settings of the sibling properties that
    // exist ("FTPServer", "FTPServerType", "FTPPort", "FTPLogin", "FTPPassword", "FTPPassive"), and
    // under kFtpReadOnlySettings the tags of those that are read-only, joined by ";" (absent when
    // none is), read again as each dialog starts; what an accepted dialog leaves there goes back
    // into the editable siblings (GenericPropertyEditor::linkDataMap).
    QWidget* createEditor(QWidget* parent, QObject* receiver, const char* slot, bool inPlace = false) override;
    // "FTPReadOnly": the key of a remote folder's data map that names its read-only settings.
    static const QString kFtpReadOnlySettings;
    // Connects sender's SIGNAL(...) to the editor's invokeLastEditor().
    void connectInvokeLastEditor(QWidget* editor, QObject* sender, const char* signal) override;
    // Connects the editor's lineTextEdited(QString) to receiver's slot.
    void connectLineTextEdited(QWidget* editor, QObject* receiver, const char* slot) override;
    // Loads a GenericPropertyEditor with the value and current editor; other widgets are ignored.
    void setEditorData(QWidget* editor) override;
    // Takes a GenericPropertyEditor's data map (as attributes), current editor and value.
    void setModelData(QWidget* editor) override;
    QString editorText(QWidget* editor) const override;
    // The value column shows the display text of a secret (QVCore::isSecretInput), of a multi-line
    // text, of an inline choice, a date and a date-time, and of every value a dialog editor set.
    bool usesDisplayText() const override;
    // An inline choice ("bool" or "enum:...", the current editor "inline"; not the interface
    // language, which is named as it is) shows its detail text translated in the context
    // "PropertyEnums": the choice's name; any other value GenericValueOverrider::displayText.
    QString displayText() const override;
    bool isEditable() const override;
    void setEditable(bool editable) override;
    // With an owner, whether the owner accepts the property; without, the flag of setValid.
    bool isValid() const override;
    // Rich text (HTML): the translated tool tip, then in italics the value's text as the value
    // column shows it (IProperty::shownValueText), the owner's auxiliary text for a library preset,
    // and in bold the owner's warning. Texts are inserted as plain text, never read as markup.
    // Empty when no tool tip was given.
    QString toolTip() const override;
    // More than one editor besides "popup" and "hidden", one of them "inline" or a key that stands
    // for it (EditorKeyRow::standsForInline).
    bool hasEditorChoice() const override;
    bool isBool() const override;
    bool isEnum() const override;

    // The long text of the value (GenericValueOverrider::detailText).
    virtual QString valueDetailText() const;
    // Whether the value is something other than a plain value of its type: blank text, a filter
    // other than the fixed choices, defined passwords, a condition or a definition made by a
    // dialog editor.
    virtual bool hasSpecialValue() const;

    // The explorer elides a path in the middle, anything else at the right.
    Qt::TextElideMode elideMode() const;
    QString editorType() const { return m_editorType; }
    QString editorList() const { return m_editorList; }
    QString defaultValue() const { return m_defaultValue; }

private:
    void assignValue(const QString& text, bool silent, bool force);
    // Whether the value column names the value by its choice (displayText).
    bool showsChoiceName() const;

    QString m_editorType;
    QString m_editorList;
    QString m_defaultValue;
    bool m_readOnly;
};

// A new property with the value as text; the caller owns it.
GenericProperty* createGenericProperty(const QString& editorList, const QString& editorType, const QVariant& value,
                                       const QString& defaultValue, const QString& localizedName,
                                       const QString& tagName, const QString& validation, const QString& toolTip,
                                       const QString& currentEditor, IPropertyParent* owner, bool readOnly);

} // namespace TorvexSupportCommon
