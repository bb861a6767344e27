/*
 * Combines both ids, so equal message ids from different servers stay apart.
 */
#include "Client/JobsPane/MessageId.h"

#include "Mantlelib/Logging/LogRecord.h"

namespace Client09 {

QString makeMessageId(const LogRecord& record)
{
    return QStringLiteral("msg_%1_%2").arg(record.serverId).arg(record.id);
}

} // namespace Client09
