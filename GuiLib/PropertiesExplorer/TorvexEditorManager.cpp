#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"

namespace GuiLib {

QString TorvexEditorManager::editProperty(const QString&, const QString& currentValue, const QString&,
                                          const QString&, bool*, QMap<QString, QString>*, const QString&,
                                          const QString&, const QString&, const QString&, const QString&,
                                          const QString&, IPropertyParent*, QWidget*)
{
    return currentValue;
}

} // namespace GuiLib
