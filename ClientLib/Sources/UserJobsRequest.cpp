#include "ClientLib/Sources/UserJobsRequest.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/StreamedAnswers.h"

#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

namespace ClientLib09 {

using QVCore::XMLKey;

UserJobsRequest::UserJobsRequest(const QString& userName, int informationPeriod, const QString& serverName,
                                 ulong serverId, const QStringList& prefixes, QVCore::BasicRequest* parent)
    : ClientRequest(UserJobsRequestKind, parent),
      m_userName(RequestTexts::sentUserName(userName)),
      m_informationPeriod(informationPeriod),
      m_serverName(serverName),
      m_serverId(serverId),
      m_prefixes(prefixes)
{
    setReportErrors(true);
}

void UserJobsRequest::fillRequestData(QDomDocument& document, QDomElement& element)
{
    QDomElement data = RequestTexts::appendData(document, element);
    RequestTexts::appendText(document, data, XMLKey::RK_JOB_PREFIX_LIST, RequestTexts::joinPrefixes(m_prefixes));
    RequestTexts::appendText(document, data, XMLKey::RK_USER_NAME, m_userName);
    RequestTexts::appendText(document, data, XMLKey::RK_INFORMATION_PERIOD, QString::number(m_informationPeriod));
    RequestTexts::appendText(document, data, XMLKey::RK_IS_NEW_METADATA_FORMAT, QVCore::XMLValues::VAL_TRUE);
}

void UserJobsRequest::processRelults(const QDomElement& answer)
{
    readTreeAsStream(*this, answer);
}

void UserJobsRequest::readCompleteAnswer(QVCore::AnswerReader& reader)
{
    m_answer = readUserJobsAnswer(reader, m_serverId, m_serverName);
}

void UserJobsRequest::deliverCompleteAnswer()
{
    if (m_answer.hasResult) {
        postResultEvent(new UserJobsArrivedEvent(m_serverId, m_userName, m_answer.obsoletePrefixes,
                                                 m_answer.additionalDataPrefixes, m_answer.metadataPrefixes,
                                                 m_answer.jobs));
    }
    m_answer = UserJobsAnswer();
}

} // namespace ClientLib09
