#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace Client09 {

// The editor of the selected connection in the connections dialog: its server name as a title and
// its address, port, user name and password. Every change reaches the engine's handle 300 ms after
// the last keystroke, and the engine is then asked to check the connection unless it duplicates
// another one or is incomplete. The port field is a PortField: a port outside 1 to 65535 is kept,
// light red, the reason in its tool tip, and the dialog's Return and OK hold while it shows
// (FieldRefusal); such a text never reaches the connection, which keeps its last valid port while
// the other fields still reach it. Edits typed just before another connection is shown reach the
// one they were typed for. Main thread.
//
// Child object names: "addressEdit", "portEdit", "userNameEdit", "passwordEdit", "titleLabel".
class ConnectInfoWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kApplyDelayMs = 300;

    explicit ConnectInfoWidget(QWidget* parent = nullptr);

    const ConnectionInfo& shownConnection() const { return m_info; }
    // The title for the shown handle: its server name, "<UNKNOWN SERVER>" without one, and
    // nothing for an invalid handle.
    void updateTitle();
    // Hands what was typed in the last 300 ms to the connection now.
    void applyPendingEdits();

signals:
    // The edits were handed to the engine.
    void connectionEdited();

public slots:
    void showConnectionInfo(const ConnectionInfo& info);
    void propertyChangeHandler();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void applyEdits();
    QLineEdit* addEdit(const char* objectName);

    ConnectionInfo m_info;
    QLabel* m_title;
    QLineEdit* m_address;
    QLineEdit* m_port;
    QLineEdit* m_userName;
    QLineEdit* m_password;
    int m_timerId = 0;
};

} // namespace Client09
