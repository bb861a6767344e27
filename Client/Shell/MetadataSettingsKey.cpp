#include "Client/Shell/MetadataSettingsKey.h"

#include "ClientLib/Sources/ConnectionInfo.h"

namespace Client09 {

QString metadataSettingsKey(ulong connectionId, const QString& flowId, const QString& pointId)
{
    const ConnectionInfo connection(connectionId);
    const bool known = connection.isValid();
    const QString host = known ? connection.host() : QStringLiteral("localhost");
    const int port = known ? connection.port() : 51008;
    // One pass over the template, so a '%' in a server's text is never filled in turn.
    return QStringLiteral("Metadata/%1:%2:%3:%4:%5").arg(host, QString::number(port), flowId, pointId);
}

} // namespace Client09
