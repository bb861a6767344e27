#include "ClientLib/Sources/FlowsLayoutRequest.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ResultEvents.h"

#include "XmlVocabulary/XMLKey.h"

namespace ClientLib09 {

using QVCore::XMLKey;

FlowsLayoutRequest::FlowsLayoutRequest(const QString& userName, int informationPeriod, const QString& serverName,
                                       ulong serverId, QVCore::BasicRequest* parent)
    : ClientRequest(FlowsLayoutRequestKind, parent),
      m_userName(RequestTexts::sentUserName(userName)),
      m_informationPeriod(informationPeriod),
      m_serverName(serverName),
      m_serverId(serverId)
{
    setReportErrors(true);
}

void FlowsLayoutRequest::fillRequestData(QDomDocument& document, QDomElement& element)
{
    QDomElement data = RequestTexts::appendData(document, element);
    RequestTexts::appendText(document, data, XMLKey::RK_INFORMATION_PERIOD, QString::number(m_informationPeriod));
    RequestTexts::appendText(document, data, XMLKey::RK_USER_NAME, m_userName);
}

void FlowsLayoutRequest::processRelults(const QDomElement& answer)
{
    const QDomElement result = RequestTexts::result(answer);
    if (result.isNull())
        return;
    QList<SubmitPointRecord> points;
    const QDomElement layout = result.firstChildElement(XMLKey::RK_FLOWSLAYOUT);
    const QDomElement list = layout.firstChildElement(XMLKey::RK_SUBMITPOINTLIST);
    if (!list.isNull())
        readSubmitPoints(list, points);
    const QDomElement available = result.firstChildElement(XMLKey::RK_AVAILABLE_PREFIX_LIST);
    if (available.isNull()) {
        deliver(points, nullptr, {});
        return;
    }
    const QStringList availablePrefixes = RequestTexts::splitPrefixes(available.text());
    const QDomElement alert = result.firstChildElement(XMLKey::RK_ALERT_PREFIX_LIST);
    const QStringList alertPrefixes = alert.isNull() ? QStringList() : RequestTexts::splitPrefixes(alert.text());
    deliver(points, &availablePrefixes, alertPrefixes);
}

void FlowsLayoutRequest::deliver(const QList<SubmitPointRecord>& points, const QStringList* available,
    const QStringList& alert)
{
    if (!points.isEmpty())
        postResultEvent(new SubmitPointsArrivedEvent(m_serverId, points));
    if (available)
        postResultEvent(new AvailablePrefixListArrivedEvent(m_serverId, *available, alert));
}

void FlowsLayoutRequest::readSubmitPoints(const QDomElement& submitPointList, QList<SubmitPointRecord>& points) const
{
    RequestTexts::forEachRecord(submitPointList, XMLKey::RK_SUBMITPOINTITEM, [&](const QDomElement& item) {
        SubmitPointRecord point;
        for (QDomElement child = item.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString name = child.tagName();
            if (name == XMLKey::RK_UJ_POINTID)
                point.pointId = child.text();
            else if (name == XMLKey::RK_UJ_POINTNAME)
                point.pointName = child.text();
            else if (name == XMLKey::RK_UJ_FLOWID)
                point.flowId = child.text();
            else if (name == XMLKey::RK_UJ_FLOWNAME)
                point.flowName = child.text();
            else if (name == XMLKey::RK_SP_DISPLAYNAME)
                point.displayName = child.text();
            else if (name == XMLKey::RK_SP_DISPLAYTHUMBNAILBASE64)
                point.thumbnail = QByteArray::fromBase64(child.text().toLatin1());
            else if (name == XMLKey::RK_METADATA_XML_STRING)
                point.metadataXml = child.text();
        }
        point.serverName = m_serverName;
        point.serverId = int(m_serverId);
        points.append(point);
    });
}

} // namespace ClientLib09
