#pragma once

#include "Client/Startup/SingleInstanceFrame.h"

#include <QObject>
#include <QString>

class QLocalSocket;
class QTimer;

namespace Client09 {

// One connection of a later start to the listening client: reads its frame without blocking,
// acknowledges a valid one and then reports it. A connection that sends an invalid frame, or no
// whole frame within the read bound, is cut with neither an acknowledgement nor a report. Deletes
// itself (and the socket, which it takes over) when the connection is done.
class IncomingMessage : public QObject
{
    Q_OBJECT

public:
    IncomingMessage(QLocalSocket* socket, int readBoundMs, QObject* parent);

    // Starts the read bound and reads what has arrived; connect to received() before.
    void start();

signals:
    void received(const QString& text);

private slots:
    void readAvailable();
    void cut();

private:
    void finish();

    QLocalSocket* m_socket;
    QTimer* m_bound;
    int m_readBoundMs;
    SingleInstanceFrame::Reader m_reader;
    bool m_done = false;
};

} // namespace Client09
