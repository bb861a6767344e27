#include "Mantlelib/Requests/BasicRequest.h"

#include "Mantlelib/MantleKeys.h"
#include "Mantlelib/Requests/AnswerReader.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QAtomicInt>
#include <QDomElement>
#include <QList>

namespace QVCore {

namespace {

int nextRequestId()
{
    static QAtomicInt lastId;
    return lastId.fetchAndAddRelaxed(1) + 1;
}

// Copies the element the reader stands on, with everything inside, into the document; the reader
// is left on its end tag (or on the fault that stopped it). The tree is built from the inside out:
// an element joins its parent once it is complete, while that parent is not in the document yet.
// Qt walks up to the document on every append, so appending inside the growing document would cost
// the depth of each node.
void copyElement(AnswerReader& reader, QDomDocument& document)
{
    QList<QDomElement> open;
    do {
        if (reader.isStartElement()) {
            QDomElement element = document.createElement(QString::fromUtf8(reader.qualifiedName()));
            for (const auto& [name, value] : reader.attributes())
                element.setAttribute(name, value);
            open.append(element);
        } else if (reader.isCharacters() && !open.isEmpty()) {
            open.last().appendChild(document.createTextNode(QString::fromUtf8(reader.text())));
        } else if (reader.isEndElement() && !open.isEmpty()) {
            const QDomElement complete = open.takeLast();
            if (open.isEmpty()) {
                document.appendChild(complete);
                return;
            }
            open.last().appendChild(complete);
        }
    } while (reader.readNext());
}

} // namespace

BasicRequest::BasicRequest(int type, BasicRequest* parent)
    : QObject(parent)
    , m_id(nextRequestId())
    , m_type(type)
{
}

bool BasicRequest::readTotalStatus(const QDomElement& requestList)
{
    const QString id = QString::number(m_id);
    for (QDomElement element = requestList.firstChildElement(QVCore::XMLKey::RK_REQUEST); !element.isNull();
         element = element.nextSiblingElement(QVCore::XMLKey::RK_REQUEST)) {
        if (element.attribute(QVCore::XMLKey::RK_REQUEST_ID) == id) {
            readChildStatus(element);
            return true;
        }
    }
    return false;
}

void BasicRequest::readChildStatus(const QDomElement& requestElement)
{
    const QString status = requestElement.attribute(QVCore::XMLKey::RK_REQUEST_STATUS);
    if (status == QLatin1String(MantleKeys::RK_STATUS_PENDING))
        return;
    if (status == QLatin1String(MantleKeys::RK_STATUS_COMPLETE)) {
        processRelults(requestElement);
        m_status = Complete;
        return;
    }
    QString reason = requestElement.text().trimmed();
    if (reason.isEmpty())
        reason = tr("The server did not carry out the request.");
    fail(reason, true);
}

void BasicRequest::readCompleteAnswer(AnswerReader& reader)
{
    m_answer = QDomDocument();
    copyElement(reader, m_answer);
}

void BasicRequest::deliverCompleteAnswer()
{
    processRelults(m_answer.documentElement());
    m_answer = QDomDocument();
}

bool BasicRequest::isPerform() const
{
    const int status = getStatus();
    return status == Scheduled || status == Sent;
}

bool BasicRequest::isComplete() const
{
    return getStatus() == Complete;
}

void BasicRequest::markSent()
{
    m_status = Sent;
    m_sentAt.start();
}

void BasicRequest::fail(const QString& reason, bool onServer)
{
    m_status = Failed;
    m_errorText = reason;
    m_failedOnServer = onServer;
}

} // namespace QVCore
