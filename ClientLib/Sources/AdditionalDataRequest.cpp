/*
 * Asks a server for the additional data of jobs named by prefix and turns the reply into one
 * event. The prefixes go out joined in a single element; the reply's records are gathered in
 * m_answer, which delivery then passes on with the server id, so reading must come first.
 */
#include "ClientLib/Sources/AdditionalDataRequest.h"

#include "ClientLib/Sources/AnswerDateTime.h"
#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/ResultEvents.h"

#include "XmlVocabulary/XMLKey.h"

namespace ClientLib09 {

using QVCore::XMLKey;

AdditionalDataRequest::AdditionalDataRequest(const QStringList& prefixes, ulong serverId,
                                             QVCore::BasicRequest* parent)
    : ClientRequest(AdditionalDataRequestKind, parent), m_prefixes(prefixes), m_serverId(serverId)
{
}

void AdditionalDataRequest::fillRequestData(QDomDocument& document, QDomElement& element)
{
    QDomElement data = RequestTexts::appendData(document, element);
    RequestTexts::appendText(document, data, XMLKey::RK_JOB_PREFIX_LIST, RequestTexts::joinPrefixes(m_prefixes));
}

void AdditionalDataRequest::processRelults(const QDomElement& answer)
{
    readTreeAsStream(*this, answer);
}

void AdditionalDataRequest::readCompleteAnswer(QVCore::AnswerReader& reader)
{
    // The values are positions in the field names below, so both lists must keep the same order.
    enum Field { PrefixField, StatusField, FileTypeField, SizeField, FilesField, ModifiedField };
    static const AnswerRecordNames names {XMLKey::RK_ADDITIONAL_DATA_LIST.toUtf8(), XMLKey::RK_ADDITIONAL_DATA.toUtf8(),
        {XMLKey::RK_JOB_PREFIX.toUtf8(), XMLKey::RK_JOB_STATUS.toUtf8(), XMLKey::RK_ADD_DATA_FYLE_TYPE.toUtf8(),
         XMLKey::RK_ADD_DATA_SIZE.toUtf8(), XMLKey::RK_ADD_DATA_FILES.toUtf8(), XMLKey::RK_ADD_DATA_MODIFIED.toUtf8()}};
    AnswerDateReader dates;
    // Prefix and status have no case here, so the lambda leaves the record unchanged for them.
    const auto field = [&dates](int name, const QString& text, JobFileInfo& file) {
        switch (name) {
        case FileTypeField:
            file.fileType = text;
            break;
        case SizeField:
            file.setSize(text.toLongLong());
            break;
        case FilesField: {
            // A count of "-1" is stored as -1 and marked unknown; text that is no number becomes a
            // known 0.
            const int count = text.toInt();
            file.filesCount = count;
            file.filesCountUnknown = count < 0;
            break;
        }
        case ModifiedField:
            // Text not of the form yyyy-MM-ddThh:mm:ss.zzzZ leaves both fields as they were.
            dates.read(text, file.modified, file.modifiedTime);
            break;
        }
    };
    m_answer = readDetailRecords<JobFileInfo>(reader, names, m_serverId, field);
}

void AdditionalDataRequest::deliverCompleteAnswer()
{
    deliverDetailAnswer<AdditionalDataArrivedEvent>(m_serverId, m_answer);
}

} // namespace ClientLib09
