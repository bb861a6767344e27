/*
 * Stores step, total and status text, and calls the matching hook after a value has really
 * changed; the hooks do nothing by default.
 */
#include "Foundation/Localization/GProgressor.h"

GProgressor::GProgressor()
    : m_current(-1), m_total(-1)
{
}

GProgressor::~GProgressor() = default;

void GProgressor::setTotal(std::int32_t total)
{
    if (total == m_total)
        return;
    m_total = total;
    totalChanged();
}

void GProgressor::setStatusText(const GString& text)
{
    if (text == m_statusText)
        return;
    m_statusText = text;
    statusChanged();
}

void GProgressor::advanceTo(std::int32_t step)
{
    if (step <= m_current)
        return;
    m_current = step;
    progressChanged();
}

void GProgressor::reset()
{
    // Below zero, so that a following advanceTo(0) counts as a move and is reported.
    m_current = -1;
}

void GProgressor::complete()
{
    if (m_current >= m_total)
        return;
    m_current = m_total;
    progressChanged();
}

void GProgressor::progressChanged() {}

void GProgressor::totalChanged() {}

void GProgressor::statusChanged() {}
