#pragma once

#include "Mantlelib/Requests/BasicRequest.h"

#include <QList>

namespace QVCore {

// Requests that the scheduler queues and lets go as one. The group is never sent itself: each
// request in it passes the admission test and is sent on its own; the group starts with its first
// request and is let go once every request in it is answered or has failed.
class RequestGroup : public BasicRequest
{
    Q_OBJECT

public:
    // The kind number of every group.
    static constexpr int GroupType = 0;

    // `reportErrors` as BasicRequest::setReportErrors.
    RequestGroup(bool reportErrors, BasicRequest* parent);

    // Takes a single request (not a group) that is still waiting into the group, which becomes its
    // parent; false otherwise.
    bool appendRequest(BasicRequest* child);
    bool hasChilds() const { return !m_children.isEmpty(); }
    QList<BasicRequest*> getChildList() const { return m_children; }
    qsizetype childCount() const { return m_children.size(); }

    void fillRequestData(QDomDocument& document, QDomElement& element) override;
    void processRelults(const QDomElement& answer) override;
    // Waiting until the scheduler starts it with its first request; then Sent until all are done;
    // then Complete when all were answered (or there were none), else Failed.
    int getStatus() const override;

private:
    QList<BasicRequest*> m_children;
};

} // namespace QVCore
