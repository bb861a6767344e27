#include "tests/TorvexTestServer/ClientRequestHandler.h"

#include "tests/TorvexTestServer/ClientRequestAnswers.h"
#include "tests/TorvexTestServer/ServerState.h"

#include <QDomDocument>
#include <QTextStream>
#include <QXmlStreamWriter>

namespace TorvexTestServer {

namespace {

QString requestDataText(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, -1);
    return text;
}

void writeRequestStatus(QXmlStreamWriter &writer, int id, const QString &status, const QString &reason = QString())
{
    writer.writeStartElement(QStringLiteral("Request"));
    writer.writeAttribute(QStringLiteral("Id"), QString::number(id));
    writer.writeAttribute(QStringLiteral("Status"), status);
    if (!reason.isEmpty())
        writer.writeCharacters(reason);
    writer.writeEndElement();
}

// A "RequestList" answer written as text straight away, in the form the answers always had
// (elements indented by one, a line each).
class RequestListWriter
{
public:
    RequestListWriter() : writer(&text)
    {
        // Formatting starts after the root, which would otherwise follow a line break.
        writer.setAutoFormattingIndent(1);
        writer.writeStartElement(QStringLiteral("RequestList"));
        writer.setAutoFormatting(true);
    }

    QString finish()
    {
        writer.writeEndDocument();
        return std::move(text);
    }

    QString text;
    QXmlStreamWriter writer;
};

} // namespace

void ClientRequestHandler::writeAnswer(QXmlStreamWriter &writer, int id, const Held &request)
{
    if (!isClientRequestKind(request.kind)) {
        m_state.journal.endRequestKind(request.kind);
        writeRequestStatus(writer, id, QStringLiteral("Error"), QStringLiteral("Unknown request type %1").arg(request.kind));
        return;
    }
    QDomDocument holder;
    holder.setContent(request.data);
    writer.writeStartElement(QStringLiteral("Request"));
    writer.writeAttribute(QStringLiteral("Id"), QString::number(id));
    writer.writeAttribute(QStringLiteral("Type"), QString::number(request.kind));
    writer.writeAttribute(QStringLiteral("Status"), QStringLiteral("Complete"));
    {
        QMutexLocker lock(&m_state.fixtureMutex);
        writeClientRequestResult(writer, request.kind, holder.documentElement(), request.user, m_state.fixture);
    }
    m_state.journal.endRequestKind(request.kind);
    writer.writeEndElement();
}

bool ClientRequestHandler::send(const QString &request, const QString &user, QString *answer)
{
    QDomDocument incoming;
    if (!incoming.setContent(request) || incoming.documentElement().tagName() != QLatin1String("RequestList"))
        return false;
    RequestListWriter list;
    for (QDomElement element = incoming.documentElement().firstChildElement(QStringLiteral("Request"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("Request"))) {
        const int id = element.attribute(QStringLiteral("Id")).toInt();
        Held held;
        held.kind = element.attribute(QStringLiteral("Type")).toInt();
        held.user = user;
        held.data = requestDataText(element.firstChildElement(QStringLiteral("Data")));
        m_state.journal.addClientRequest({held.kind, held.data});
        m_state.journal.beginRequestKind(held.kind);
        {
            QMutexLocker lock(&m_state.fixtureMutex);
            held.pollsLeft = m_state.fixture.pendingPolls.value(held.kind);
        }
        if (held.pollsLeft > 0) {
            QMutexLocker lock(&m_mutex);
            m_held.insert(id, held);
            writeRequestStatus(list.writer, id, QStringLiteral("Pending"));
        } else {
            writeAnswer(list.writer, id, held);
        }
    }
    *answer = list.finish();
    return true;
}

QString ClientRequestHandler::checkStatus(const QList<int> &requestIds)
{
    RequestListWriter list;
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
            writeRequestStatus(list.writer, id, QStringLiteral("Error"), QStringLiteral("Unknown request %1").arg(id));
        else if (done)
            writeAnswer(list.writer, id, held);
        else
            writeRequestStatus(list.writer, id, QStringLiteral("Pending"));
    }
    return list.finish();
}

QString ClientRequestHandler::abort(const QList<int> &requestIds)
{
    RequestListWriter list;
    for (int id : requestIds) {
        QMutexLocker lock(&m_mutex);
        const auto it = m_held.find(id);
        if (it == m_held.end())
            continue;
        m_state.journal.endRequestKind(it->kind);
        m_held.erase(it);
        writeRequestStatus(list.writer, id, QStringLiteral("Error"), QStringLiteral("Aborted"));
    }
    return list.finish();
}

} // namespace TorvexTestServer
