#pragma once

#include <QString>

struct LogRecord;

namespace Client09 {

// The key of a server log message among the cards: "msg_", the server id, '_' and the message id
// ("msg_3_12" for message 12 of server 3).
QString makeMessageId(const LogRecord& record);

} // namespace Client09
