#pragma once

#include <cstdint>

class GProgressor;

// The progressor a connection's transfers advance: attached with its current step as the start
// (0 when it has none) and its total as the end (a total of -1 becomes 2147483647 first), advanced to
// the end and forgotten when detached.
class GNTransferProgress
{
public:
    void attach(GProgressor* progressor);
    void detach();
    // FTP: the start plus the bytes so far (their low 32 bits).
    void advanceByBytes(std::int64_t bytesSoFar);
    // SFTP: the start plus the share of the way to the end that the bytes are of the total.
    void advanceByShare(std::int64_t bytesSoFar, std::int64_t totalBytes);

private:
    GProgressor* m_progressor = nullptr;
    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
};
