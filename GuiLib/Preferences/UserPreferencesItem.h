#pragma once

#include <QString>
#include <QTreeWidgetItem>

#include <memory>

namespace TorvexSupportCommon {
class PropertyCollection;
} // namespace TorvexSupportCommon

namespace GuiLib {

// One group of the preferences dialog's list: its shown name and tool tip in column 0, the
// applications that use its values (Affects), its picture and its settings section, and the
// collection of its preferences, which the item owns. A group without a picture stays in the list
// hidden. Main thread only.
class UserPreferencesItem : public QTreeWidgetItem
{
public:
    // Adds the item to the tree.
    UserPreferencesItem(QTreeWidget* tree, const QString& name, const QString& toolTip, const QString& affects,
                        const QString& iconPath, const QString& settingsKey);
    ~UserPreferencesItem() override;

    QString affects() const { return m_affects; }
    QString iconPath() const { return m_iconPath; }
    QString settingsKey() const { return m_settingsKey; }
    TorvexSupportCommon::PropertyCollection* collection() const { return m_collection.get(); }

private:
    QString m_affects;
    QString m_iconPath;
    QString m_settingsKey;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> m_collection;
};

} // namespace GuiLib
