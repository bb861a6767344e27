#include "ClientLib/Sources/MetadataRequest.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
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
    readTreeAsStream(*this, answer);
}

void MetadataRequest::readCompleteAnswer(QVCore::AnswerReader& reader)
{
    enum Field { PrefixField, StatusField, TextField };
    static const AnswerRecordNames names {XMLKey::RK_METADATA_LIST.toUtf8(), XMLKey::RK_METADATA_INFO.toUtf8(),
        {XMLKey::RK_JOB_PREFIX.toUtf8(), XMLKey::RK_JOB_STATUS.toUtf8(), XMLKey::RK_METADATA_XML_STRING.toUtf8()}};
    const auto field = [](int name, const QString& value, QString& text) {
        if (name == TextField)
            text = value;
    };
    // A ready record without a text brings nothing.
    const auto hasText = [](const QString& text) { return !text.isEmpty(); };
    m_answer = readDetailRecords<QString>(reader, names, m_serverId, field, hasText);
}

void MetadataRequest::deliverCompleteAnswer()
{
    deliverDetailAnswer<MetadataArrivedEvent>(m_serverId, m_answer);
}

} // namespace ClientLib09
