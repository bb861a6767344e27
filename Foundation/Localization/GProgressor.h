#pragma once

#include "Foundation/Core/GString.h"

#include <cstdint>

// Progress of a long operation: a current step, a total and a status text. Subclasses show the
// changes through the three hooks. Driven by one thread at a time.
class GProgressor
{
public:
    GProgressor();
    virtual ~GProgressor();
    GProgressor(const GProgressor&) = delete;
    GProgressor& operator=(const GProgressor&) = delete;

    void setTotal(std::int32_t total);
    void setStatusText(const GString& text);
    // Moves forward only: a step not above the current one changes nothing.
    void advanceTo(std::int32_t step);
    // The current step becomes -1 without a hook call; the total stays.
    void reset();
    // Advances to the total when below it.
    void complete();

    std::int32_t current() const { return m_current; }
    std::int32_t total() const { return m_total; }
    const GString& statusText() const { return m_statusText; }

protected:
    virtual void progressChanged();
    virtual void totalChanged();
    virtual void statusChanged();

private:
    std::int32_t m_current;
    std::int32_t m_total;
    GString m_statusText;
};
