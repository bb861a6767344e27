#include "tests/TorvexTestServer/ServerProcess.h"

#include <windows.h>

namespace TorvexTestServer {

// A process a debugger is attached to stands still until it is detached.
bool setProcessStopped(qint64 processId, bool stopped)
{
    if (processId <= 0)
        return false;
    if (!stopped)
        return DebugActiveProcessStop(DWORD(processId)) != 0;
    if (!DebugActiveProcess(DWORD(processId)))
        return false;
    DebugSetProcessKillOnExit(FALSE);
    return true;
}

} // namespace TorvexTestServer
