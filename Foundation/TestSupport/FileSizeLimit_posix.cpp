/*
 * Lowers the soft file-size limit of the process and puts it back at scope end. The hard limit
 * stays untouched, so raising the soft one again needs no privilege.
 */
#include "Foundation/TestSupport/FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

namespace FoundationTest {

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_previous = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    // Without this the process would end at the first write past the limit.
    m_previousHandler = reinterpret_cast<void*>(std::signal(SIGXFSZ, SIG_IGN));
    m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    if (m_active && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = rlim_t(m_previous);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Comes after the limit is lifted, so no write in between can raise the signal.
    std::signal(SIGXFSZ, reinterpret_cast<void (*)(int)>(m_previousHandler));
}

} // namespace FoundationTest
