#include "ClientLib/Sources/JobKey.h"

namespace ClientLib09 {

QString jobKey(ulong serverId, const QString& prefix)
{
    return QString::number(serverId) + QLatin1Char('_') + prefix;
}

QString jobKeyPrefix(const QString& key)
{
    return key.section(QLatin1Char('_'), 1, 1);
}

} // namespace ClientLib09
