#include "ClientLib/Sources/MetadataRequest.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ResultEvents.h"

#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

namespace ClientLib09 {

using QVCore::XMLKey;

MetadataRequest::MetadataRequest(const QStringList& prefixes, ulong serverId, QVCore::BasicRequest* parent)
    : ClientRequest(MetadataRequestKind, parent), m_prefixes(prefixes), m_serverId(serverId)
{
}

void MetadataRequest::fillRequestData(QDomDocument& document, QDomElement& element)
{
    QDomElement data = RequestTexts::appendData(document, element);
    RequestTexts::appendText(document, data, XMLKey::RK_IS_NEW_METADATA_FORMAT, QVCore::XMLValues::VAL_TRUE);
    RequestTexts::appendText(document, data, XMLKey::RK_JOB_PREFIX_LIST, RequestTexts::joinPrefixes(m_prefixes));
}

void MetadataRequest::processRelults(const QDomElement& answer)
{
    const QDomElement list = RequestTexts::result(answer).firstChildElement(XMLKey::RK_METADATA_LIST);
    if (list.isNull())
        return;
    QMap<QString, QString> metadata;
    QStringList askAgain;
    RequestTexts::forEachRecord(list, XMLKey::RK_METADATA_INFO, [&](const QDomElement& record) {
        int status = -1;
        QString prefix;
        QString text;
        for (QDomElement child = record.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString name = child.tagName();
            if (name == XMLKey::RK_JOB_PREFIX)
                prefix = child.text();
            else if (name == XMLKey::RK_JOB_STATUS)
                status = child.text().toInt();
            else if (name == XMLKey::RK_METADATA_XML_STRING)
                text = child.text();
        }
        if (prefix.isEmpty())
            return;
        if (status != 0)
            askAgain.append(prefix);
        else if (!text.isEmpty())
            metadata.insert(RequestTexts::jobKey(m_serverId, prefix), text);
    });
    if (!metadata.isEmpty())
        postResultEvent(new MetadataArrivedEvent(m_serverId, metadata, askAgain));
}

} // namespace ClientLib09
