#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace ClientLib09 {

// The small document that travels in the DIME options of every upload and tells the server what
// the attached files stream is for.
class ClientDimeOptions
{
public:
    // Empty text gives a new document; other text is parsed and must hold a ClientDimeOptions
    // root (std::runtime_error otherwise).
    explicit ClientDimeOptions(const QString& text = QString());

    void setRequestType(qint64 requestType);
    void setFlowId(const QString& flowId);
    void setSubmitPointId(const QString& submitPointId);
    void setCheckPointId(const QString& checkPointId);
    void setJobPrefix(const QString& jobPrefix);
    void setFileName(const QString& fileName);
    void setSize(quint64 size);

    QString attribute(const QString& name) const { return m_root.attribute(name); }
    QString toString() const;

private:
    QDomDocument m_document;
    QDomElement m_root;
};

} // namespace ClientLib09
