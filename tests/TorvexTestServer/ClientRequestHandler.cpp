/*
 * Answers lists of client requests, either at once or after a set number of status polls. send()
 * records each request in the journal and reads from the fixture how many polls its kind must
 * wait; a waiting request is held under its id until checkStatus() counts it down or abort() drops
 * it. Both immediate and delayed answers go through writeAnswer(), which also ends the request
 * kind in the journal. The held requests and the fixture have separate mutexes, and neither is
 * taken here while the other is held.
 */
#include "tests/TorvexTestServer/ClientRequestHandler.h"

#include "tests/TorvexTestServer/AnswerTextWriter.h"
#include "tests/TorvexTestServer/ClientRequestAnswers.h"
#include "tests/TorvexTestServer/ServerState.h"

#include <QDomDocument>
#include <QTextStream>

namespace TorvexTestServer {

namespace {

QString requestDataText(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    // An indent of -1 adds no white space, so the recorded text stays compact. A null element
    // writes nothing and gives an empty text.
    element.save(stream, -1);
    return text;
}

void writeRequestStatus(AnswerTextWriter &writer, int id, QStringView status, const QString &reason = QString())
{
    writer.startElement("Request");
    writer.attribute("Id", QString::number(id));
    writer.attribute("Status", status);
    if (!reason.isEmpty())
        writer.text(reason);
    writer.endElement();
}

// A "RequestList" answer, started.
AnswerTextWriter requestListWriter()
{
    AnswerTextWriter writer;
    writer.startElement("RequestList");
    return writer;
}

} // namespace

void ClientRequestHandler::writeAnswer(AnswerTextWriter &writer, int id, const Held &request)
{
    if (!isClientRequestKind(request.kind)) {
        // The kind was begun in send(), so the error path has to end it as well.
        m_state.journal.endRequestKind(request.kind);
        writeRequestStatus(writer, id, u"Error", QStringLiteral("Unknown request type %1").arg(request.kind));
        return;
    }
    QDomDocument holder;
    holder.setContent(request.data);
    writer.startElement("Request");
    writer.attribute("Id", QString::number(id));
    writer.attribute("Type", QString::number(request.kind));
    writer.attribute("Status", u"Complete");
    {
        // The lock is exclusive because writing a result may count down the fixture's not-ready
        // rounds.
        QMutexLocker lock(&m_state.fixtureMutex);
        writeClientRequestResult(writer, request.kind, holder.documentElement(), request.user, m_state.fixture);
    }
    m_state.journal.endRequestKind(request.kind);
    writer.endElement();
}

bool ClientRequestHandler::send(const QString &request, const QString &user, QByteArray *answer)
{
    QDomDocument incoming;
    // Text that does not parse, or has another root element, is refused before anything is
    // journalled, and *answer is left untouched.
    if (!incoming.setContent(request) || incoming.documentElement().tagName() != QLatin1String("RequestList"))
        return false;
    AnswerTextWriter list = requestListWriter();
    for (QDomElement element = incoming.documentElement().firstChildElement(QStringLiteral("Request"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("Request"))) {
        const int id = element.attribute(QStringLiteral("Id")).toInt();
        Held held;
        held.kind = element.attribute(QStringLiteral("Type")).toInt();
        held.user = user;
        // The data is kept as text, so a held request does not depend on the incoming document,
        // which ends with this call.
        held.data = requestDataText(element.firstChildElement(QStringLiteral("Data")));
        m_state.journal.addClientRequest({held.kind, held.data});
        m_state.journal.beginRequestKind(held.kind);
        {
            QMutexLocker lock(&m_state.fixtureMutex);
            // The count is copied into the request, so later changes to the fixture do not affect
            // requests already held.
            held.pollsLeft = m_state.fixture.pendingPolls.value(held.kind);
        }
        if (held.pollsLeft > 0) {
            QMutexLocker lock(&m_mutex);
            m_held.insert(id, held);
            writeRequestStatus(list, id, u"Pending");
        } else {
            writeAnswer(list, id, held);
        }
    }
    *answer = list.finish();
    return true;
}

QByteArray ClientRequestHandler::checkStatus(const QList<int> &requestIds)
{
    AnswerTextWriter list = requestListWriter();
    for (int id : requestIds) {
        Held held;
        bool known = false;
        bool done = false;
        {
            QMutexLocker lock(&m_mutex);
            auto it = m_held.find(id);
            known = it != m_held.end();
            if (known) {
                // With two polls left, the first check leaves 1 and answers "Pending"; the second
                // reaches 0 and gets the full answer.
                done = --it->pollsLeft <= 0;
                // Copied before the entry is erased, so the answer can be written after the mutex
                // is released.
                held = *it;
                if (done)
                    m_held.erase(it);
            }
        }
        if (!known)
            writeRequestStatus(list, id, u"Error", QStringLiteral("Unknown request %1").arg(id));
        else if (done)
            writeAnswer(list, id, held);
        else
            writeRequestStatus(list, id, u"Pending");
    }
    return list.finish();
}

QByteArray ClientRequestHandler::abort(const QList<int> &requestIds)
{
    AnswerTextWriter list = requestListWriter();
    for (int id : requestIds) {
        QMutexLocker lock(&m_mutex);
        const auto it = m_held.find(id);
        // Ids not held, such as those already answered, get no entry here, whereas checkStatus()
        // reports them as errors.
        if (it == m_held.end())
            continue;
        // Ends the kind begun in send(), since writeAnswer() will not run for this request; the
        // kind must be read before the entry is erased.
        m_state.journal.endRequestKind(it->kind);
        m_held.erase(it);
        writeRequestStatus(list, id, u"Error", QStringLiteral("Aborted"));
    }
    return list.finish();
}

} // namespace TorvexTestServer
