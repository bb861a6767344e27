#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"

#include <QString>
#include <QTreeWidgetItem>

#include <memory>

namespace Client09 {

class CustomFilterRules;

// An item of the filters tree. Its filter type is a `Filters` value, except for server items,
// which carry their connection id: the numbers meet, so a server item is told by its class
// (ServerFilterItem), never by its number.
class BaseFilterItem : public QTreeWidgetItem
{
public:
    // A top-level item, or the last child of `parent`, with the text and icon of its type.
    BaseFilterItem(int filterType, QTreeWidget* tree);
    BaseFilterItem(int filterType, QTreeWidgetItem* parent);

    int filterType() const { return m_filterType; }
    // Empty for the fixed items.
    virtual QString toolTipText() const;

protected:
    // For items that set their own text and icon.
    struct OwnLook {};
    BaseFilterItem(int filterType, QTreeWidgetItem* parent, OwnLook);

private:
    void applyTypeLook();

    int m_filterType;
};

// A user's custom filter in the Jobs group, with the filter's compiled rules.
class CustomFilterItem : public BaseFilterItem
{
public:
    CustomFilterItem(const QString& id, const QString& name, const QString& filePath, QTreeWidgetItem* parent);
    ~CustomFilterItem() override;

    QString toolTipText() const override;
    const QString& filterId() const { return m_filterId; }
    CustomFilterRules* rules() const { return m_rules.get(); }
    // Reads the filter's file again.
    void reloadRules();

private:
    std::unique_ptr<CustomFilterRules> m_rules;
    QString m_filterId;
};

// A registered server connection in the Servers group: its name, user, state icon and a tool tip.
class ServerFilterItem : public BaseFilterItem
{
public:
    ServerFilterItem(const ConnectionInfo& connection, QTreeWidgetItem* parent);

    ulong connectionId() const { return m_connection.id(); }
    // Reads the connection's name, user and state again.
    void updateFromConnection();
    // The server name in italics, then ": connected as <user> on server <host>" or " : <state>";
    // rich text in which every text of the connection is escaped. Empty once the connection is gone.
    QString toolTipText() const override;

private:
    ConnectionInfo m_connection;
};

} // namespace Client09
