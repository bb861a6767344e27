#pragma once

#include <QByteArray>
#include <QString>

namespace ClientLib09 {

// One submit point of a server as its flows layout reported it.
struct SubmitPointRecord
{
    QString pointId;
    QString pointName;
    QString flowId;
    QString flowName;
    QString serverName;
    int serverId = 0;
    QString displayName;
    // Already decoded from base64.
    QByteArray thumbnail;
    // The fields a submission must fill; the submit dialog replaces them with the values entered.
    QString metadataXml;
};

} // namespace ClientLib09
