#pragma once

#include <QMap>
#include <QString>

class IPropertyParent;
class QWidget;

namespace TorvexSupportUI {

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

    // Opens the dialog of editorKey on currentValue and returns the new value. When the user
    // cancels, *cancelled becomes true and the current value is returned. dataMap holds values of
    // sibling properties that an editor needs and may change (for example the FTP settings).
    // A null parent lets the host choose its main window.
    virtual QString editProperty(const QString& editorKey, const QString& currentValue, const QString& title,
                                 const QString& description, bool* cancelled, QMap<QString, QString>* dataMap,
                                 const QString& editorType, const QString& currentEditor,
                                 const QString& contextName, const QString& propertyTag,
                                 const QString& defaultValue, const QString& propertyName,
                                 IPropertyParent* owner, QWidget* parent) = 0;

    static void setInstance(IEditorManager* manager);
    // The installed instance; asking before one is installed is a programming error (asserted).
    static IEditorManager* instance();
};

} // namespace TorvexSupportUI
