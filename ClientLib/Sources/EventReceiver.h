#pragma once

#include <QObject>

namespace ClientLib09 {

class ConnectionThread;

// Lives in a connection thread and runs the connection's work for the controller's events.
class EventReceiver : public QObject
{
    Q_OBJECT

public:
    explicit EventReceiver(ConnectionThread* thread);

    bool event(QEvent* event) override;

private:
    ConnectionThread* m_thread;
};

} // namespace ClientLib09
