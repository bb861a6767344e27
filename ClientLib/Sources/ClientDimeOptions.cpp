#include "ClientLib/Sources/ClientDimeOptions.h"

#include <QDomImplementation>

#include <stdexcept>

namespace ClientLib09 {

namespace {

const QString kDocumentName = QStringLiteral("ClientDimeOptions");

} // namespace

ClientDimeOptions::ClientDimeOptions(const QString& text)
    : m_document(QDomImplementation().createDocumentType(kDocumentName, QString(), QString()))
{
    if (text.isEmpty()) {
        m_root = m_document.createElement(kDocumentName);
        m_document.appendChild(m_root);
        return;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!m_document.setContent(text, false, &message, &line, &column)) {
        throw std::runtime_error(QStringLiteral("Error parsing xml: %1, line %2, column %3")
                                     .arg(message)
                                     .arg(line)
                                     .arg(column)
                                     .toStdString());
    }
    m_root = m_document.documentElement();
    if (m_root.tagName() != kDocumentName)
        throw std::runtime_error("xml is not ClientDimeOptions");
}

void ClientDimeOptions::setRequestType(qint64 requestType)
{
    m_root.setAttribute(QStringLiteral("requestType"), requestType);
}

void ClientDimeOptions::setFlowId(const QString& flowId)
{
    m_root.setAttribute(QStringLiteral("flowId"), flowId);
}

void ClientDimeOptions::setSubmitPointId(const QString& submitPointId)
{
    m_root.setAttribute(QStringLiteral("spId"), submitPointId);
}

void ClientDimeOptions::setCheckPointId(const QString& checkPointId)
{
    m_root.setAttribute(QStringLiteral("cpId"), checkPointId);
}

void ClientDimeOptions::setJobPrefix(const QString& jobPrefix)
{
    m_root.setAttribute(QStringLiteral("jobPrefix"), jobPrefix);
}

void ClientDimeOptions::setFileName(const QString& fileName)
{
    m_root.setAttribute(QStringLiteral("fileName"), fileName);
}

void ClientDimeOptions::setSize(quint64 size)
{
    m_root.setAttribute(QStringLiteral("size"), size);
}

QString ClientDimeOptions::toString() const
{
    return m_document.toString(1);
}

} // namespace ClientLib09
