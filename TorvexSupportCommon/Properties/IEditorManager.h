#pragma once

#include <QMap>
#include <QString>

class IPropertyParent;
class QWidget;

namespace TorvexSupportUI {

// One edit of a property value: which editor, on what value, for which property of which owner.
struct PropertyEdit
{
    QString editorKey;
    QString currentValue;
    QString title;
    QString description;
    // Values of sibling properties that an editor needs and may change (for example the FTP
    // settings); may be null.
    QMap<QString, QString>* dataMap = nullptr;
    QString editorType;
    QString currentEditor;
    QString contextName;
    QString propertyTag;
    QString defaultValue;
    QString propertyName;
    IPropertyParent* owner = nullptr;
    // Null lets the host choose its main window.
    QWidget* parent = nullptr;
    // The property's editor list: with the editor type it says whether the value is a secret
    // (QVCore::isSecretInput), which no dialog shows in clear, whichever editor is current: it
    // starts empty or masked, and OK on that untouched start gives the secret back whole. Empty for
    // a value a dialog edits of its own (a condition's text, a statement), which no field masks.
    QString editorList = QString();
};

// Edits a property value in the dialog that belongs to an editor key. The host application
// installs one process-wide instance (TorvexClient: its application proxy); the properties
// framework reaches it through editPropertyValue for every key whose result is not fixed.
//
// Ownership: the installed instance is owned by the process-wide slot. Installing another one
// deletes it; installing the one already there keeps it. An instance that is destroyed while
// installed empties the slot. Nothing deletes it at exit.
// Main thread only.
class IEditorManager
{
public:
    virtual ~IEditorManager();

    // Opens the dialog of the edit's editor key on its current value and returns the new value.
    // When the user cancels, *cancelled (when given) becomes true and the current value is returned.
    virtual QString editProperty(const PropertyEdit& edit, bool* cancelled) = 0;

    static void setInstance(IEditorManager* manager);
    // The installed instance; asking before one is installed is a programming error (asserted).
    static IEditorManager* instance();
};

} // namespace TorvexSupportUI
