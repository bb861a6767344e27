// Platform layer: POSIX signal handling. Windows has no SIGPIPE, so there is nothing to do.
#include "ServiceBinding/BrokenPipe.h"

#ifndef _WIN32
#include <csignal>
#endif

namespace sarvolt {

void ignoreBrokenPipe()
{
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

} // namespace sarvolt
