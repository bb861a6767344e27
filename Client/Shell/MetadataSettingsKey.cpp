#include "Client/Shell/MetadataSettingsKey.h"

#include "ClientLib/Sources/ConnectionInfo.h"

namespace Client09 {

QString pointKey(ulong connectionId, const QString& flowId, const QString& pointId)
{
    const ConnectionInfo connection(connectionId);
    const bool known = connection.isValid();
    const QString host = known ? connection.host() : QStringLiteral("localhost");
    const int port = known ? connection.port() : 51008;
    // One pass over the template, so a '%' in a server's text is never filled in turn.
    return QStringLiteral("%1:%2:%3:%4").arg(host, QString::number(port), flowId, pointId);
}

QString metadataSettingsKey(ulong connectionId, const QString& flowId, const QString& pointId)
{
    return QStringLiteral("Metadata/") + pointKey(connectionId, flowId, pointId) + QStringLiteral(":%5");
}

} // namespace Client09
