#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>

class QTreeWidget;

namespace Client09 {

// One row of the connection list: a handle on one engine connection, shown as its server name
// with an icon for its state (column 0) and its user name (column 1). Destroying the row leaves
// the connection to the engine: the list removes it when the user removes the row. Main thread.
class ConnectionItem : public QTreeWidgetItem
{
    Q_DECLARE_TR_FUNCTIONS(Client09::ConnectionItem)

public:
    ConnectionItem(QTreeWidget* list, const ConnectionInfo& info);

    ConnectionInfo& info() { return m_info; }
    const ConnectionInfo& info() const { return m_info; }

    // Redraws texts, icon and tool tip from the handle; false when the handle is no longer valid.
    bool refresh();
    // The row's tool tip: server name, address, port, user, role and status, escaped; empty for an
    // invalid handle.
    QString toolTipText() const;

private:
    QString iconPath() const;

    ConnectionInfo m_info;
};

} // namespace Client09
