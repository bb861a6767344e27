#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>

class IPropertyParent;
class QWidget;

namespace GuiLib {

// The editor dispatch: the one place where a property's editor key becomes a modal dialog. The
// client's editor manager hands it every key the properties framework does not answer itself.
// Until the editor dialogs exist it knows no key, so every value comes back unchanged and nothing
// is cancelled. Main thread.
class TorvexEditorManager
{
    Q_DECLARE_TR_FUNCTIONS(GuiLib::TorvexEditorManager)

public:
    // The new value of the property, or currentValue (with *cancelled set) when the user cancels;
    // an unknown key gives currentValue and leaves *cancelled alone. The default value is not read.
    static QString editProperty(const QString& editorKey, const QString& currentValue, const QString& title,
                                const QString& description, bool* cancelled, QMap<QString, QString>* dataMap,
                                const QString& editorType, const QString& currentEditor,
                                const QString& contextName, const QString& propertyTag,
                                const QString& defaultValue, const QString& propertyName, IPropertyParent* owner,
                                QWidget* parent);
};

} // namespace GuiLib
