#include "ClientLib/Sources/MetadataRequest.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/StreamedAnswers.h"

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
    readTreeAsStream(*this, answer);
}

void MetadataRequest::readCompleteAnswer(QVCore::AnswerReader& reader)
{
    enum Field { PrefixField, StatusField, TextField };
    static const AnswerRecordNames names {XMLKey::RK_METADATA_LIST.toUtf8(), XMLKey::RK_METADATA_INFO.toUtf8(),
        {XMLKey::RK_JOB_PREFIX.toUtf8(), XMLKey::RK_JOB_STATUS.toUtf8(), XMLKey::RK_METADATA_XML_STRING.toUtf8()}};
    m_metadata.clear();
    m_askAgain.clear();
    int status = -1;
    QString prefix;
    QString text;
    const auto field = [&](int name, const QString& value) {
        switch (name) {
        case PrefixField:
            prefix = value;
            break;
        case StatusField:
            status = value.toInt();
            break;
        case TextField:
            text = value;
            break;
        }
    };
    const auto endRecord = [&] {
        if (!prefix.isEmpty()) {
            if (status != 0)
                m_askAgain.append(prefix);
            else if (!text.isEmpty())
                m_metadata.insert(jobKey(m_serverId, prefix), text);
        }
        status = -1;
        prefix.clear();
        text.clear();
    };
    readAnswerRecords(reader, names, field, endRecord);
}

void MetadataRequest::deliverCompleteAnswer()
{
    if (!m_metadata.isEmpty())
        postResultEvent(new MetadataArrivedEvent(m_serverId, m_metadata, m_askAgain));
    m_metadata.clear();
    m_askAgain.clear();
}

} // namespace ClientLib09
