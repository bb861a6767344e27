#pragma once

// What the tests of the messages pane and its cards share: log messages of every type with their
// servers, flows and jobs, and a fake engine whose servers answer them.
#include "Mantlelib/Logging/LogRecord.h"

#include <QList>
#include <QString>

namespace ClientLib09 {
class FakeServerProxy;
}

namespace MessagesTest {

// `count` messages of the server with ids 1.. and times one minute apart; the types go round
// info, warning, error, debug, assert; every third has no job, every fourth no flow element.
QList<LogRecord> sampleMessages(ulong serverId, const QString& serverName, int count);

// Installs a fake engine with the servers 1 "Torvex Prepress" and 2 "Torvex Mail", each answering
// `perServer` sample messages to every log query.
ClientLib09::FakeServerProxy* installEngine(int perServer);

} // namespace MessagesTest
