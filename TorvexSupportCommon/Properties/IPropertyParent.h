#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The object that owns a property set (a dialog, the metadata explorer). Its properties and their
// editors ask it for context: the parent of editor dialogs, a per-context name under which editors
// keep their state, the choices of library editors, and whether a value is acceptable.
//
// Every owner of this system answers the same where a default body stands below (no library
// context, every value acceptable, no attributes, no library choices, no auxiliary text); an owner
// names its parent widget and context, and overrides the rest only where it answers otherwise.
//
// Not a QObject; mixed into the owning class. Main thread only.
class IPropertyParent
{
public:
    virtual ~IPropertyParent() = default;

    // Passed on with library requests.
    virtual QString libraryContext() { return QString(); }
    // The parent of editor dialogs; null lets the host choose its main window.
    virtual QWidget* parentWidget() = 0;
    // False marks the named property as not acceptable and fills the warning shown for it.
    virtual bool validateProperty(const QString& /*tagName*/, QString& /*warning*/) { return true; }
    // The context name of the property set ("UserPreferences", "Metadata Explorer", ...).
    virtual QString parentName() = 0;
    // An attribute of a property's definition, as the editor dialogs ask for it.
    virtual QString propertyAttribute(const QString& /*tagName*/, const QString& /*attributeKey*/)
    {
        return QString();
    }
    // The choices of a library editor.
    virtual QStringList libraryItems(const QString& /*contextName*/, const QString& /*tagName*/,
                                     const QString& /*libraryContext*/)
    {
        return QStringList();
    }
    // Shown in brackets in a generic property's tool tip.
    virtual QString auxiliaryText() { return QString(); }
};
