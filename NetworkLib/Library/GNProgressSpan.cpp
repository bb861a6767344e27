/*
 * Maps a transfer's byte counts onto the steps a progressor has left: attach fixes the range,
 * advance moves within it, and finish jumps to its end and drops the pointer.
 */
#include "NetworkLib/Library/GNProgressSpan.h"

#include "Foundation/Localization/GProgressor.h"

void GNProgressSpan::attach(GProgressor* progressor)
{
    m_progressor = progressor;
    if (progressor) {
        m_start = progressor->current();
        m_end = progressor->total();
    }
}

void GNProgressSpan::advance(std::int64_t done, std::int64_t expected)
{
    if (!m_progressor)
        return;
    // An expected size of 0 counts as complete; with steps 20 to 100, 50 of 200 bytes give step
    // 40.
    const double fraction = done < expected && expected > 0 ? double(done) / double(expected) : 1.0;
    m_progressor->advanceTo(m_start + std::int32_t(fraction * (double(m_end) - double(m_start))));
}

void GNProgressSpan::finish()
{
    if (m_progressor)
        m_progressor->advanceTo(m_end);
    m_progressor = nullptr;
}
