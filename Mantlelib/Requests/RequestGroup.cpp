/*
 * Keeps a list of single requests and works out the group's state from theirs at each call, so
 * nothing has to be updated when a child changes.
 */
#include "Mantlelib/Requests/RequestGroup.h"

namespace QVCore {

RequestGroup::RequestGroup(bool reportErrors, BasicRequest* parent)
    : BasicRequest(GroupType, parent)
{
    setReportErrors(reportErrors);
}

bool RequestGroup::appendRequest(BasicRequest* child)
{
    // A started group takes no more children, because getStatus() no longer gives Waiting then.
    if (!child || child == this || qobject_cast<RequestGroup*>(child) || child->getStatus() != Waiting
        || getStatus() != Waiting || m_children.contains(child)) {
        return false;
    }
    if (child->parent() != this)
        child->setParent(this);
    m_children.append(child);
    return true;
}

void RequestGroup::fillRequestData(QDomDocument&, QDomElement&)
{
}

void RequestGroup::processRelults(const QDomElement&)
{
}

int RequestGroup::getStatus() const
{
    // The scheduler marks the group itself only when it starts it.
    if (BasicRequest::getStatus() == Waiting)
        return Waiting;
    bool open = false;
    bool failed = false;
    for (const BasicRequest* child : m_children) {
        const int status = child->getStatus();
        open = open || status == Waiting || status == Scheduled || status == Sent;
        failed = failed || status == Failed;
    }
    // An open child outweighs a failed one: with one Failed and one Sent the group stays Sent, and
    // Failed shows only after the last has ended.
    if (open)
        return Sent;
    return failed ? Failed : Complete;
}

} // namespace QVCore
