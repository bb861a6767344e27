#include "Client/Connections/ConnectionView.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "BasicQtGui/Views/ColumnFit.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/CredentialStore.h"
#include "Client/Connections/PendingSecretKeychain.h"
#include "Client/Connections/StoredConnections.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/PlainMessageBox.h"
#include "Client/Submitting/JobFolder.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>

namespace Client09 {

namespace {

const QString kAdministrator = QStringLiteral("Administrator");
const QString kLocalHost = QStringLiteral("localhost");
constexpr int kRestoreDelayMs = 1000;

ClientLib09::ServerProxy* engine()
{
    return ClientLib09::ServerProxy::instance();
}

int brandingPort()
{
    return GTCTorvexBranding::instance()->clientPortNumber();
}

} // namespace

ConnectionView::ConnectionView(QWidget* parent)
    : QTreeWidget(parent)
    , m_store(new CredentialStore(CredentialStore::applicationService(), this))
    , m_pendingSecrets(new PendingSecretKeychain(CredentialStore::applicationService(), this))
{
    header()->setFrameShadow(QFrame::Plain);
    header()->setFrameShape(QFrame::NoFrame);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(1, Qt::AscendingOrder);
    setSortingEnabled(false);

    setColumnCount(2);
    setHeaderLabels({tr("Torvex Servers"), tr("User Name")});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setIconSize(QSize(24, 24));
    ColumnFit::fitColumnsToTexts(this, header());

    // What the engine uses is what the next start reads: each change the list hands the engine is
    // written at once, whichever button later closes the dialog.
    for (auto changed : {&ConnectionView::connectionAdded, &ConnectionView::connectionRemoved,
                         &ConnectionView::connectEnablingChanged})
        connect(this, changed, this, &ConnectionView::saveConnectionsLayout);
    connect(m_store, &CredentialStore::unavailable, this, &ConnectionView::showStoreUnavailable, Qt::QueuedConnection);
    connect(m_pendingSecrets->credentialStore(), &CredentialStore::unavailable, this,
        &ConnectionView::showStoreUnavailable, Qt::QueuedConnection);
    QTimer::singleShot(kRestoreDelayMs, this, &ConnectionView::restoreConnectionsLayout);
}

ConnectionView::~ConnectionView()
{
    // Whoever listened may already be going; and a store that fails now is not worth a message.
    blockSignals(true);
    disconnect(m_store, nullptr, this, nullptr);
    disconnect(m_pendingSecrets->credentialStore(), nullptr, this, nullptr);
    saveConnectionsLayout();
    m_store->waitForJobs(kStoreWaitMs);
    m_pendingSecrets->waitForJobs(kStoreWaitMs);
    clear();
}

ConnectionItem* ConnectionView::connectionItem(int row) const
{
    return static_cast<ConnectionItem*>(topLevelItem(row));
}

ConnectionItem* ConnectionView::addRow(const ConnectionInfo& info)
{
    return new ConnectionItem(this, info);
}

void ConnectionView::restoreConnectionsLayout()
{
    if (m_restoring)
        return;
    m_restoring = true;
    QSettings settings;
    const QList<StoredConnection> stored = readStoredConnections(settings);
    QStringList keys;
    for (const StoredConnection& connection : stored) {
        if (!connection.hasOldPassword)
            keys.append(connection.credentialKey());
    }
    keys.removeDuplicates();
    // The engine starts connecting at once, so a connection is registered only with its password;
    // the pending actions, loaded then, find the passwords typed for them read already.
    m_pendingSecrets->readAhead(PendingSecretKeychain::storedKeys(), [this, stored, keys] {
        m_store->read(keys, [this, stored](const CredentialStore::Passwords& passwords) {
            registerStoredConnections(stored, passwords);
        });
    });
}

void ConnectionView::registerStoredConnections(
    const QList<StoredConnection>& stored, const QHash<QString, QString>& passwords)
{
    CredentialStore::Passwords moved;
    for (const StoredConnection& connection : stored) {
        const QString key = connection.credentialKey();
        if (connection.hasOldPassword)
            moved.insert(key, connection.oldPassword);
        const QString password = connection.hasOldPassword ? connection.oldPassword : passwords.value(key);
        ConnectionInfo info = engine()->addConnection(
            connection.user, password, connection.host, connection.port, connection.secure, connection.enabled);
        if (!info.isValid())
            continue;
        info.setServerName(connection.server);
        info.applySettings();
        addRow(info);
    }
    m_restoring = false;
    m_restored = true;
    m_store->write(moved);

    engine()->loadPersistActions();
    // Job folders of submissions that ended, or were never delivered, in earlier runs.
    JobFolder::removeUnused(applicationDataPath(), engine()->pendingUploadPaths());
    if (topLevelItemCount() == 0) {
        addRow(engine()->addConnection(kAdministrator, QString(), kLocalHost, brandingPort(), false, true));
        emit connectionAdded();
    }
}

void ConnectionView::saveConnectionsLayout()
{
    if (!m_restored)
        return;
    QList<QPair<int, StoredConnection>> rows;
    CredentialStore::Passwords passwords;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const ConnectionInfo& info = connectionItem(row)->info();
        // A duplicate was refused: it never connects and is not kept.
        if (!info.isValid() || info.isDuplicate())
            continue;
        StoredConnection connection;
        connection.server = info.serverName();
        connection.host = info.host();
        connection.port = info.port();
        connection.user = info.userName();
        connection.enabled = info.isEnabled();
        connection.secure = info.isSecure();
        rows.append({row, connection});
        passwords.insert(connection.credentialKey(), info.password());
    }
    QSettings settings;
    writeStoredConnections(settings, rows);
    m_store->store(passwords);
}

void ConnectionView::showStoreUnavailable()
{
    // Over the window the user sees (the main window while the dialog is hidden), and modal to that
    // window only: the client goes on, and so does a run nobody watches.
    QWidget* owner = window();
    if (!owner->isVisible() && owner->parentWidget())
        owner = owner->parentWidget()->window();
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Passwords"),
        tr("No credential store answers on this computer, so %1 can neither read nor keep the passwords of "
           "your server connections. Passwords you enter are kept only until %1 ends.")
            .arg(QCoreApplication::applicationName()),
        QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ConnectionView::addBtnClicked()
{
    ConnectionItem* item = addRow(engine()->addConnection(QString(), QString(), kLocalHost, brandingPort(), false, true));
    setCurrentItem(item);
    emit connectionAdded();
}

bool ConnectionView::mayRemove(const QList<QTreeWidgetItem*>& rows)
{
    int pending = 0;
    for (QTreeWidgetItem* row : rows)
        pending += engine()->pendingWorkCount(static_cast<ConnectionItem*>(row)->info().id());
    if (pending > 0) {
        // The removal takes effect at once and the engine discards the work with the connection.
        const QString text = rows.size() == 1
            ? tr("Files submitted and jobs routed to \"%1\" that are not sent yet: %n. Removing the connection "
                 "discards them for good. Remove it?", nullptr, pending)
                  .arg(rows.first()->text(0))
            : tr("Files submitted and jobs routed to the selected servers that are not sent yet: %n. Removing the "
                 "connections discards them for good. Remove them?", nullptr, pending);
        return showPlainMessage(this, QMessageBox::Warning, tr("Warning"), text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No)
            == QMessageBox::Yes;
    }
    return rows.size() <= 1
        || QMessageBox::warning(this, tr("Warning"), tr("This will remove multiple connection. Are you sure?"),
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
            == QMessageBox::Ok;
}

void ConnectionView::removeBtnClicked()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (!mayRemove(selected))
        return;
    for (QTreeWidgetItem* item : selected) {
        engine()->removeConnection(static_cast<ConnectionItem*>(item)->info().id());
        delete takeTopLevelItem(indexOfTopLevelItem(item));
    }
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
    emit connectionRemoved();
}

void ConnectionView::findServerHandler(const QString& host, int port, bool secure)
{
    if (engine()->checkDuplicateConnection(host, port, kAdministrator, 0))
        return;
    addRow(engine()->addConnection(kAdministrator, QString(), host, port, secure, true));
    if (topLevelItemCount() == 1)
        setCurrentItem(topLevelItem(0));
    emit connectionAdded();
}

void ConnectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    auto* item = static_cast<ConnectionItem*>(itemAt(event->position().toPoint()));
    if (!item)
        return;
    ConnectionInfo& info = item->info();
    if (!info.isValid())
        return;
    if (info.isEnabled())
        engine()->stopTransfers(info.id());
    info.setEnabled(!info.isEnabled());
    item->refresh();
    emit connectEnablingChanged();
}

void ConnectionView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void ConnectionView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeWidget::selectionChanged(selected, deselected);
    const QList<QTreeWidgetItem*> rows = selectedItems();
    emit selectionChanged(rows.size() == 1 ? static_cast<ConnectionItem*>(rows.first())->info() : ConnectionInfo());
    viewport()->update();
}

} // namespace Client09
