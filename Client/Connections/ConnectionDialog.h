#pragma once

#include "Client/Connections/ServerFinder.h"
#include "ClientLib/Sources/ConnectionInfo.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace Client09 {

class ConnectInfoWidget;
class ConnectionView;

// The "Connections" dialog: the connection list with "+", "-" and "Discover" on the left, the
// editor of the selected connection and its status line on the right. An edit reaches the engine
// once the user has finished it (ConnectInfoWidget), whatever closes the dialog (OK, Cancel, Escape,
// the window's X), and the stored list with it (ConnectionView), so Cancel undoes nothing and the
// next start uses what the engine uses; OK also remembers the current row. Under "Discover" a
// note tells how the search goes: looking, then what it found (new servers, only servers the list
// has, no answer), or why no answer can come (the port for answers is taken, the request could not
// be sent). "Discover" stays off while a search runs, from the press until the time for answers is
// over (ServerFinder's reply window after the request), and comes on with the note of the outcome;
// when no answer can arrive it stays on, the note saying why (the request still leaves).
//
// Built once by the root object and kept for the life of the main window; executeDialog() opens it.
// Beyond a run it keeps, for the whole process, the connection list (which keeps the connections),
// the discovery sockets, and a two-second check of whether any connection may see the servers'
// messages (usersLayoutChanged). Its destruction saves the engine's pending actions before the
// list removes the connections. Main thread.
//
// Child object names: "connectionView", "connectInfoWidget", "addButton", "removeButton",
// "discoverButton", "discoveryNote", "statusIcon", "statusText", "okButton", "cancelButton".
class ConnectionDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kStatusIntervalMs = 1000;
    static constexpr int kDiscoveryDelayMs = 2000;
    static constexpr int kAdminIntervalMs = 2000;
    static constexpr int kFirstLayoutSignalMs = 1500;

    explicit ConnectionDialog(QWidget* parent = nullptr, const DiscoveryEndpoints& discovery = DiscoveryEndpoints());
    ~ConnectionDialog() override;

    ConnectionView* connectionView() const { return m_list; }
    ConnectInfoWidget* connectInfoWidget() const { return m_editor; }
    ServerFinder* serverFinder() const { return m_finder; }

signals:
    // Whether some connection may see the servers' messages changed ("Workspace/ViewHasAdmin").
    void usersLayoutChanged();
    // A connection was added, removed, enabled or disabled; also once, 1.5 s after construction.
    void connectLayoutChanged();
    // A connection was removed, enabled or disabled.
    void connectLayoutDecreased();

public slots:
    int executeDialog();
    void acceptDialog();
    void rejectDialog();
    void startDiscovering();
    void updateStatusLabel(const ConnectionInfo& info);

    // Closing the dialog, however, finishes the edit in progress.
    void done(int result) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void buildLayout();
    void wireList();
    QPixmap statusPicture(const QString& path) const;
    void statusStep();
    void adminStep();
    void discoveryStep();
    void serverFound(const QString& host, int port, bool secure);
    void discoveryEnded(int answered);
    void showDiscovery(bool searching, const QString& note);
    void showStatus(const QPixmap& picture, const QString& text);

    ConnectionView* m_list;
    ConnectInfoWidget* m_editor;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_discover;
    QLabel* m_statusIcon;
    QLabel* m_statusText;
    QLabel* m_discoveryNote;
    QPixmap m_okPicture;
    QPixmap m_failedPicture;
    QPixmap m_reconnectPicture;
    QPixmap m_incompletePicture;
    QPixmap m_warningPicture;
    ServerFinder* m_finder = nullptr;
    int m_statusTimer = 0;
    int m_discoveryTimer = 0;
    int m_adminTimer = 0;
    // Connections the current search added.
    int m_foundInRound = 0;
};

} // namespace Client09
