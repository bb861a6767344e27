#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"

#include <QTreeWidget>

namespace Client09 {

class ConnectionItem;
class CredentialStore;
class PendingSecretKeychain;
struct StoredConnection;

// The list of the user's server connections, the only place that keeps them: one second after it
// is built it reads the settings group "Connections" (with the passwords from the credential
// store) and registers each connection with the engine, or a default one when there is none; it
// writes them back whenever a change reaches the engine (a connection added, removed, enabled or
// disabled here, an edit of the dialog's editor), so that the engine and the stored list always
// hold the same connections whatever closes the dialog, and again when it is destroyed. It adds,
// removes, enables and disables connections, and takes in the servers that discovery reports. A
// removal takes effect at once, with the submissions and pushes still queued for the server: "-"
// asks first when there are any.
//
// Nothing is written before the stored connections have been registered, so an early end never
// empties the group. Destroying the list writes it, waits a bounded time for the credential store,
// then deletes the rows. Their connections stay with the engine, whose own end removes them and
// leaves the stored pending actions as they are: removing a connection drops its pending actions,
// stored ones too, which is right when the user removes the row and would lose them at a quit.
// Main thread.
class ConnectionView : public QTreeWidget
{
    Q_OBJECT

public:
    // The longest the end of the list waits for the credential store.
    static constexpr int kStoreWaitMs = 5000;

    explicit ConnectionView(QWidget* parent = nullptr);
    ~ConnectionView() override;

    ConnectionItem* connectionItem(int row) const;
    // The stored connections are registered.
    bool isRestored() const { return m_restored; }

signals:
    void connectEnablingChanged();
    void connectionAdded();
    void connectionRemoved();
    // The handle of the only selected row, or an invalid one when none or several are selected.
    void selectionChanged(const ConnectionInfo& info);

public slots:
    void addBtnClicked();
    void removeBtnClicked();
    void findServerHandler(const QString& host, int port, bool secure);
    void saveConnectionsLayout();
    void restoreConnectionsLayout();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private slots:
    void showStoreUnavailable();

private:
    void registerStoredConnections(const QList<StoredConnection>& stored, const QHash<QString, QString>& passwords);
    ConnectionItem* addRow(const ConnectionInfo& info);
    // Asks before the rows go: when work still queued for their servers would be discarded with
    // them (naming how much), else when they are several. True when they may go.
    bool mayRemove(const QList<QTreeWidgetItem*>& rows);

    CredentialStore* m_store;
    // The engine's store of the passwords typed for pending submissions.
    PendingSecretKeychain* m_pendingSecrets;
    bool m_restoring = false;
    bool m_restored = false;
};

} // namespace Client09
