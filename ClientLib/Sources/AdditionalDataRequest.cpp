#include "ClientLib/Sources/AdditionalDataRequest.h"

#include "ClientLib/Sources/AnswerDateTime.h"
#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/StreamedAnswers.h"

#include "XmlVocabulary/XMLKey.h"

#include <optional>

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
    enum Field { PrefixField, StatusField, FileTypeField, SizeField, FilesField, ModifiedField };
    static const AnswerRecordNames names {XMLKey::RK_ADDITIONAL_DATA_LIST.toUtf8(), XMLKey::RK_ADDITIONAL_DATA.toUtf8(),
        {XMLKey::RK_JOB_PREFIX.toUtf8(), XMLKey::RK_JOB_STATUS.toUtf8(), XMLKey::RK_ADD_DATA_FYLE_TYPE.toUtf8(),
         XMLKey::RK_ADD_DATA_SIZE.toUtf8(), XMLKey::RK_ADD_DATA_FILES.toUtf8(), XMLKey::RK_ADD_DATA_MODIFIED.toUtf8()}};
    m_files.clear();
    m_askAgain.clear();
    AnswerDateReader dates;
    int status = -1;
    QString prefix;
    // Assignment merges, so each record's details start afresh from an object of their own.
    std::optional<JobFileInfo> file(std::in_place);
    const auto field = [&](int name, const QString& text) {
        switch (name) {
        case PrefixField:
            prefix = text;
            break;
        case StatusField:
            status = text.toInt();
            break;
        case FileTypeField:
            file->fileType = text;
            break;
        case SizeField:
            file->setSize(text.toLongLong());
            break;
        case FilesField: {
            const int count = text.toInt();
            file->filesCount = count;
            file->filesCountUnknown = count < 0;
            break;
        }
        case ModifiedField:
            dates.read(text, file->modified, file->modifiedTime);
            break;
        }
    };
    const auto endRecord = [&] {
        if (!prefix.isEmpty()) {
            if (status == 0)
                m_files.insert(jobKey(m_serverId, prefix), *file);
            else
                m_askAgain.append(prefix);
        }
        status = -1;
        prefix.clear();
        file.emplace();
    };
    readAnswerRecords(reader, names, field, endRecord);
}

void AdditionalDataRequest::deliverCompleteAnswer()
{
    if (!m_files.isEmpty())
        postResultEvent(new AdditionalDataArrivedEvent(m_serverId, m_files, m_askAgain));
    m_files.clear();
    m_askAgain.clear();
}

} // namespace ClientLib09
