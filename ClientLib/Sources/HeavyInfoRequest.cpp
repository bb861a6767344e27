#include "ClientLib/Sources/HeavyInfoRequest.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ThumbnailDecoding.h"

#include "XmlVocabulary/XMLKey.h"

namespace ClientLib09 {

using QVCore::XMLKey;

HeavyInfoRequest::HeavyInfoRequest(const QString& jobKey, bool reportErrors, QVCore::BasicRequest* parent)
    : ClientRequest(HeavyInfoRequestKind, parent), m_prefix(jobKeyPrefix(jobKey))
{
    jobId = jobKey;
    setReportErrors(reportErrors);
}

void HeavyInfoRequest::fillRequestData(QDomDocument& document, QDomElement& element)
{
    QDomElement data = RequestTexts::appendData(document, element);
    RequestTexts::appendText(document, data, XMLKey::RK_JOB_PREFIX, m_prefix);
}

void HeavyInfoRequest::processRelults(const QDomElement& answer)
{
    const QDomElement record = RequestTexts::result(answer)
                                   .firstChildElement(XMLKey::RK_HEAVYINFO_LIST)
                                   .firstChildElement(XMLKey::RK_HEAVYINFO_DATA);
    if (record.isNull())
        return;
    HeavyJobInfo09 heavy;
    for (QDomElement child = record.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == XMLKey::RK_HI_STAMP)
            heavy.stamp = child.text();
        else if (name == XMLKey::RK_HI_THUMBNAIL)
            heavy.thumbnail = decodeThumbnail(child.text());
        else if (name == XMLKey::RK_HI_PAGES)
            heavy.pages = child.text().toInt();
        else if (name == XMLKey::RK_HI_DIMENSIONS_HOR)
            heavy.width = child.text().toInt();
        else if (name == XMLKey::RK_HI_DIMENSIONS_VER)
            heavy.height = child.text().toInt();
    }
    postResultEvent(new HeavyInfoArrivedEvent(jobId, heavy));
}

} // namespace ClientLib09
