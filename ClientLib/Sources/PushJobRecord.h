#pragma once

#include <QString>
#include <QStringList>

namespace ClientLib09 {

// The decision taken for a job waiting at a check point: where it goes next, with which metadata,
// or which local copy replaces it.
struct PushJobRecord
{
    QString jobPrefix;
    QString flowId;
    QString checkPointId;
    int serverId = 0;
    QString metadataXml;
    QStringList pushConnections;
    QString jobName;
    // Set by the processing dialog; the engine only copies it.
    int flag = 0;
};

} // namespace ClientLib09
