#include "ClientLib/Sources/AdditionalDataRequest.h"

#include "ClientLib/Sources/AnswerDateTime.h"
#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/IEventReceiver.h"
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
    const QDomElement list = RequestTexts::result(answer).firstChildElement(XMLKey::RK_ADDITIONAL_DATA_LIST);
    if (list.isNull())
        return;
    AnswerDateReader dates;
    QMap<QString, JobFileInfo> files;
    QStringList askAgain;
    RequestTexts::forEachRecord(list, XMLKey::RK_ADDITIONAL_DATA, [&](const QDomElement& record) {
        int status = -1;
        QString prefix;
        JobFileInfo file;
        for (QDomElement child = record.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString name = child.tagName();
            if (name == XMLKey::RK_JOB_PREFIX) {
                prefix = child.text();
            } else if (name == XMLKey::RK_JOB_STATUS) {
                status = child.text().toInt();
            } else if (name == XMLKey::RK_ADD_DATA_FYLE_TYPE) {
                file.fileType = child.text();
            } else if (name == XMLKey::RK_ADD_DATA_SIZE) {
                file.setSize(child.text().toLongLong());
            } else if (name == XMLKey::RK_ADD_DATA_FILES) {
                const int count = child.text().toInt();
                file.filesCount = count;
                file.filesCountUnknown = count < 0;
            } else if (name == XMLKey::RK_ADD_DATA_MODIFIED) {
                dates.read(child.text(), file.modified, file.modifiedTime);
            }
        }
        if (prefix.isEmpty())
            return;
        if (status == 0)
            files.insert(RequestTexts::jobKey(m_serverId, prefix), file);
        else
            askAgain.append(prefix);
    });
    if (!files.isEmpty())
        postResultEvent(new AdditionalDataArrivedEvent(m_serverId, files, askAgain));
}

} // namespace ClientLib09
