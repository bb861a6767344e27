#include "GuiLib/Preferences/UserPreferencesItem.h"

#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QIcon>
#include <QTextDocument>

namespace GuiLib {

UserPreferencesItem::UserPreferencesItem(QTreeWidget* tree, const QString& name, const QString& toolTip,
                                         const QString& affects, const QString& iconPath, const QString& settingsKey)
    : QTreeWidgetItem(tree)
    , m_affects(affects)
    , m_iconPath(iconPath)
    , m_settingsKey(settingsKey)
    , m_collection(std::make_unique<TorvexSupportCommon::PropertyCollection>(QString()))
{
    setText(0, name);
    // Definitions can come from a file: the tool tip is shown as written, never read as markup.
    setToolTip(0, toolTip.isEmpty() ? QString() : Qt::convertFromPlainText(toolTip));
    if (iconPath.isEmpty())
        setHidden(true);
    else
        setIcon(0, QIcon(iconPath));
}

UserPreferencesItem::~UserPreferencesItem() = default;

} // namespace GuiLib
