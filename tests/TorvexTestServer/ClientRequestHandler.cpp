#include "tests/TorvexTestServer/ClientRequestHandler.h"

#include "tests/TorvexTestServer/ClientRequestAnswers.h"
#include "tests/TorvexTestServer/ServerState.h"

#include <QDomDocument>
#include <QTextStream>

namespace TorvexTestServer {

namespace {

QString elementText(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, -1);
    return text;
}

QDomElement dataOf(const QString &text, QDomDocument &holder)
{
    holder.setContent(text);
    return holder.documentElement();
}

} // namespace

void ClientRequestHandler::appendStatus(QDomDocument &document, QDomElement &list, int id, const char *status,
                                        const QString &reason)
{
    QDomElement element = document.createElement(QStringLiteral("Request"));
    element.setAttribute(QStringLiteral("Id"), id);
    element.setAttribute(QStringLiteral("Status"), QLatin1String(status));
    if (!reason.isEmpty())
        element.appendChild(document.createTextNode(reason));
    list.appendChild(element);
}

void ClientRequestHandler::appendAnswer(QDomDocument &document, QDomElement &list, int id, const Held &request)
{
    QDomDocument holder;
    const QDomElement data = dataOf(request.data, holder);
    QDomElement result;
    {
        QMutexLocker lock(&m_state.fixtureMutex);
        result = clientRequestResult(document, request.kind, data, request.user, m_state.fixture);
    }
    m_state.journal.endRequestKind(request.kind);
    if (result.isNull()) {
        appendStatus(document, list, id, "Error", QStringLiteral("Unknown request type %1").arg(request.kind));
        return;
    }
    QDomElement element = document.createElement(QStringLiteral("Request"));
    element.setAttribute(QStringLiteral("Id"), id);
    element.setAttribute(QStringLiteral("Type"), request.kind);
    element.setAttribute(QStringLiteral("Status"), QStringLiteral("Complete"));
    element.appendChild(result);
    list.appendChild(element);
}

bool ClientRequestHandler::send(const QString &request, const QString &user, QString *answer)
{
    QDomDocument incoming;
    if (!incoming.setContent(request) || incoming.documentElement().tagName() != QLatin1String("RequestList"))
        return false;
    QDomDocument document;
    QDomElement list = document.createElement(QStringLiteral("RequestList"));
    document.appendChild(list);
    for (QDomElement element = incoming.documentElement().firstChildElement(QStringLiteral("Request"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("Request"))) {
        const int id = element.attribute(QStringLiteral("Id")).toInt();
        Held held;
        held.kind = element.attribute(QStringLiteral("Type")).toInt();
        held.user = user;
        held.data = elementText(element.firstChildElement(QStringLiteral("Data")));
        m_state.journal.addClientRequest({held.kind, held.data});
        m_state.journal.beginRequestKind(held.kind);
        {
            QMutexLocker lock(&m_state.fixtureMutex);
            held.pollsLeft = m_state.fixture.pendingPolls.value(held.kind);
        }
        if (held.pollsLeft > 0) {
            QMutexLocker lock(&m_mutex);
            m_held.insert(id, held);
            appendStatus(document, list, id, "Pending");
        } else {
            appendAnswer(document, list, id, held);
        }
    }
    *answer = document.toString(1);
    return true;
}

QString ClientRequestHandler::checkStatus(const QList<int> &requestIds)
{
    QDomDocument document;
    QDomElement list = document.createElement(QStringLiteral("RequestList"));
    document.appendChild(list);
    for (int id : requestIds) {
        Held held;
        bool known = false;
        bool done = false;
        {
            QMutexLocker lock(&m_mutex);
            auto it = m_held.find(id);
            known = it != m_held.end();
            if (known) {
                done = --it->pollsLeft <= 0;
                held = *it;
                if (done)
                    m_held.erase(it);
            }
        }
        if (!known)
            appendStatus(document, list, id, "Error", QStringLiteral("Unknown request %1").arg(id));
        else if (done)
            appendAnswer(document, list, id, held);
        else
            appendStatus(document, list, id, "Pending");
    }
    return document.toString(1);
}

QString ClientRequestHandler::abort(const QList<int> &requestIds)
{
    QDomDocument document;
    QDomElement list = document.createElement(QStringLiteral("RequestList"));
    document.appendChild(list);
    for (int id : requestIds) {
        QMutexLocker lock(&m_mutex);
        const auto it = m_held.find(id);
        if (it == m_held.end())
            continue;
        m_state.journal.endRequestKind(it->kind);
        m_held.erase(it);
        appendStatus(document, list, id, "Error", QStringLiteral("Aborted"));
    }
    return document.toString(1);
}

} // namespace TorvexTestServer
