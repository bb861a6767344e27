#pragma once

#include <QDomDocument>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QDomElement;

namespace QVCore {

class AnswerReader;
class BasicRequestCollector;

// One unit of work sent to a server inside the scheduler's request document (see
// BasicRequestCollector). A request built with a parent request belongs to it as a Qt child.
class BasicRequest : public QObject
{
    Q_OBJECT

public:
    enum Status { Waiting, Scheduled, Sent, Complete, Failed };

    BasicRequest(int type, BasicRequest* parent);

    // Unique in the process, so unique per scheduler.
    int getId() const { return m_id; }
    int getType() const { return m_type; }
    BasicRequest* parentRequest() const { return qobject_cast<BasicRequest*>(parent()); }

    // Whether a failure of this request (or, for a group, of any of its requests) that the server
    // reports is passed to the scheduler's error report. Off by default.
    void setReportErrors(bool report) { m_reportErrors = report; }
    bool reportsErrors() const { return m_reportErrors; }

    // Adds this request's data to its "Request" element of the request document.
    virtual void fillRequestData(QDomDocument& document, QDomElement& element) = 0;
    // Reads the answer: the request's "Request" element in the server's answer.
    virtual void processRelults(const QDomElement& answer) = 0;
    // Looks for this request's "Request" element among the children of an answer's "RequestList"
    // and reads it; false when the answer does not mention the request.
    virtual bool readTotalStatus(const QDomElement& requestList);
    // Reads this request's own "Request" element: "Complete" hands it to processRelults, "Pending"
    // keeps the request waiting for the server, "Error" (or anything else) fails it with the
    // element's text as reason.
    virtual void readChildStatus(const QDomElement& requestElement);
    // The scheduler reads answers as a stream (AnswerReader) and takes a "Complete" element in two steps: the
    // request reads its element (the reader stands on its start tag and is left on its end tag),
    // then, once the whole answer proved well-formed, it delivers what it read. The default keeps
    // the element as a document tree for processRelults; requests with large answers read the
    // stream themselves and keep only what they need.
    virtual void readCompleteAnswer(AnswerReader& reader);
    virtual void deliverCompleteAnswer();
    // Scheduled or sent and not answered yet.
    virtual bool isPerform() const;
    // True once answered.
    virtual bool isComplete() const;
    virtual int getStatus() const { return m_status; }
    // Why the request failed; empty otherwise.
    QString errorText() const { return m_errorText; }
    // The failure came from the server's answer, not from the way to it.
    bool failedOnServer() const { return m_failedOnServer; }

private:
    friend class BasicRequestCollector;
    void setStatus(Status status) { m_status = status; }
    void markSent();
    void fail(const QString& reason, bool onServer);
    qint64 pendingTime() const { return m_sentAt.elapsed(); }

    const int m_id;
    const int m_type;
    bool m_reportErrors = false;
    Status m_status = Waiting;
    QString m_errorText;
    bool m_failedOnServer = false;
    QElapsedTimer m_sentAt;
    QDomDocument m_answer;
};

} // namespace QVCore
