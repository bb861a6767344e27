#pragma once

#include "ClientLib/Sources/ClientRequest.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QList>
#include <QStringList>


namespace ClientLib09 {

// Asks for a server's submit points and the prefixes of the jobs the user may see (available and
// alert); delivers them as a submit-points event and a prefix-list event.
class FlowsLayoutRequest : public ClientRequest
{
    Q_OBJECT

public:
    FlowsLayoutRequest(const QString& userName, int informationPeriod, const QString& serverName, ulong serverId,
                       QVCore::BasicRequest* parent);

    void fillRequestData(QDomDocument& document, QDomElement& element) override;
    void processRelults(const QDomElement& answer) override;
    // Appends one record per "SubmitPointItem" of the list, stamped with the request's server.
    void readSubmitPoints(const QDomElement& submitPointList, QList<SubmitPointRecord>& points) const;

protected:
    // What the answer brought: the submit points (of a "FlowsLayout"), and the available and alert
    // prefixes when it has an "AvailablePrefixList" (available is null otherwise). Posts the
    // submit-points event and the prefix-list event.
    virtual void deliver(const QList<SubmitPointRecord>& points, const QStringList* available,
        const QStringList& alert);

private:
    const QString m_userName;
    const int m_informationPeriod;
    const QString m_serverName;
    const ulong m_serverId;
};

} // namespace ClientLib09
