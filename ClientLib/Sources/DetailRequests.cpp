#include "ClientLib/Sources/DetailRequests.h"

#include "ClientLib/Sources/AnswerDateTime.h"
#include "ClientLib/Sources/ClientRequestTexts.h"

#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

namespace ClientLib09 {

using QVCore::XMLKey;

AdditionalDataRequest::AdditionalDataRequest(const QStringList& prefixes, ulong serverId,
                                             QVCore::BasicRequest* parent)
    : DetailRequest(AdditionalDataRequestKind, prefixes, serverId, parent)
{
}

void AdditionalDataRequest::fillRequestData(QDomDocument& document, QDomElement& element)
{
    QDomElement data = RequestTexts::appendData(document, element);
    RequestTexts::appendText(document, data, XMLKey::RK_JOB_PREFIX_LIST, RequestTexts::joinPrefixes(m_prefixes));
}

void AdditionalDataRequest::readCompleteAnswer(QVCore::AnswerReader& reader)
{
    enum Field { PrefixField, StatusField, FileTypeField, SizeField, FilesField, ModifiedField };
    static const AnswerRecordNames names {XMLKey::RK_ADDITIONAL_DATA_LIST.toUtf8(), XMLKey::RK_ADDITIONAL_DATA.toUtf8(),
        {XMLKey::RK_JOB_PREFIX.toUtf8(), XMLKey::RK_JOB_STATUS.toUtf8(), XMLKey::RK_ADD_DATA_FYLE_TYPE.toUtf8(),
         XMLKey::RK_ADD_DATA_SIZE.toUtf8(), XMLKey::RK_ADD_DATA_FILES.toUtf8(), XMLKey::RK_ADD_DATA_MODIFIED.toUtf8()}};
    AnswerDateReader dates;
    const auto field = [&dates](int name, const QString& text, JobFileInfo& file) {
        switch (name) {
        case FileTypeField:
            file.fileType = text;
            break;
        case SizeField:
            file.setSize(text.toLongLong());
            break;
        case FilesField: {
            const int count = text.toInt();
            file.filesCount = count;
            file.filesCountUnknown = count < 0;
            break;
        }
        case ModifiedField:
            dates.read(text, file.modified, file.modifiedTime);
            break;
        }
    };
    m_answer = readDetailRecords<JobFileInfo>(reader, names, m_serverId, field);
}

MetadataRequest::MetadataRequest(const QStringList& prefixes, ulong serverId, QVCore::BasicRequest* parent)
    : DetailRequest(MetadataRequestKind, prefixes, serverId, parent)
{
}

void MetadataRequest::fillRequestData(QDomDocument& document, QDomElement& element)
{
    QDomElement data = RequestTexts::appendData(document, element);
    RequestTexts::appendText(document, data, XMLKey::RK_IS_NEW_METADATA_FORMAT, QVCore::XMLValues::VAL_TRUE);
    RequestTexts::appendText(document, data, XMLKey::RK_JOB_PREFIX_LIST, RequestTexts::joinPrefixes(m_prefixes));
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
    const auto hasText = [](const QString& text) { return !text.isEmpty(); };
    m_answer = readDetailRecords<QString>(reader, names, m_serverId, field, hasText);
}

} // namespace ClientLib09
