/*
 * Maps a transfer's byte counts onto the steps a borrowed progressor has left. The range is read
 * once, when attached; before that and after detaching, the advance calls do nothing.
 */
#include "NetworkLib/Ftp/GNTransferProgress.h"

#include "Foundation/Localization/GProgressor.h"

void GNTransferProgress::attach(GProgressor* progressor)
{
    m_progressor = progressor;
    m_start = 0;
    m_end = 0;
    if (!progressor)
        return;
    m_start = progressor->current() == -1 ? 0 : progressor->current();
    if (progressor->total() == -1)
        progressor->setTotal(2147483647);
    m_end = progressor->total();
}

void GNTransferProgress::detach()
{
    if (m_progressor)
        m_progressor->advanceTo(m_progressor->total());
    m_progressor = nullptr;
}

void GNTransferProgress::advanceByBytes(std::int64_t bytesSoFar)
{
    if (m_progressor)
        m_progressor->advanceTo(m_start + std::int32_t(std::uint32_t(bytesSoFar & 0xffffffff)));
}

void GNTransferProgress::advanceByShare(std::int64_t bytesSoFar, std::int64_t totalBytes)
{
    if (!m_progressor)
        return;
    // An empty file takes the 1.0 branch, so nothing is divided by zero. With start 100, end 300
    // and 50 of 200 bytes, the step is 150.
    const double share = bytesSoFar < totalBytes ? double(bytesSoFar) / double(totalBytes) : 1.0;
    m_progressor->advanceTo(m_start + std::int32_t(share * (double(m_end) - double(m_start))));
}
