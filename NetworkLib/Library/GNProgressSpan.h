#pragma once

#include <cstdint>

class GProgressor;

// The share of a progressor that one transfer drives: from the step it has when attached to its
// total. The e-mail and HTTP objects advance it by the fraction done and finish it in every case.
class GNProgressSpan
{
public:
    // Borrows the progressor (null: nothing to drive).
    void attach(GProgressor* progressor);
    // Advances to start + done / expected × (end − start); done at or beyond expected reaches the end.
    void advance(std::int64_t done, std::int64_t expected);
    // Advances to the end step and detaches.
    void finish();
    bool isAttached() const { return m_progressor != nullptr; }

private:
    GProgressor* m_progressor = nullptr;
    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
};
