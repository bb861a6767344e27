#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace TorvexSupportCommon {

// The editor of a property value. So far it holds the editor-key vocabulary that the editor
// menus, the value display texts and the dialog titles rely on. Editor keys are the short words
// of property definitions ("inline", "choosefolder", "mltextwithvar", ...); a value type of
// "folderfilter" turns file wording into folder wording.
class GenericPropertyEditor
{
    Q_DECLARE_TR_FUNCTIONS(TorvexSupportCommon::GenericPropertyEditor)

public:
    // The key's name in menus, tool tips and dialog titles; a key without a name of its own
    // ("dynamiclist", "hidden", "popup", keys a host invents) is returned unchanged.
    static QString editorName(const QString& editorKey, const QString& valueType);
    // The description handed to the key's dialog; empty for a key that has none.
    static QString editorHint(const QString& editorKey, const QString& valueType, const QString& contextName,
                              const QString& tagName);
    // The keys in menu order (EditorsSortOrder::sort with the order list of the client's
    // resources, read once); keys the list does not name are left out.
    static QStringList sortEditors(const QStringList& keys);
};

} // namespace TorvexSupportCommon
