#include "tests/TorvexTestServer/ServerProcess.h"

#include <signal.h>
#include <sys/types.h>

namespace TorvexTestServer {

bool setProcessStopped(qint64 processId, bool stopped)
{
    return processId > 0 && ::kill(pid_t(processId), stopped ? SIGSTOP : SIGCONT) == 0;
}

} // namespace TorvexTestServer
