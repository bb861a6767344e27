/*
 * Reports login sessions and builds the object name prefix for each, with -1 standing for no
 * particular session. On the NT 5 versions sessions are ignored throughout: the id is -1, the list
 * holds only -1 and the prefix is empty.
 */
#include "Foundation/Platform/PWinSessionInfo.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Files/PWin32System.h"
#include "Foundation/Platform/PSystemQueries.h"

namespace {

// Windows 2000 to Server 2003 (NT 5.x) keep no per-session object names.
bool isNt5(int versionCode)
{
    return versionCode >= 3003 && versionCode <= 3008;
}

} // namespace

GSessionInfo* GSessionInfo::instance()
{
    // Created on the first call, once even when threads race, and not deleted, so the pointer
    // stays valid during shutdown.
    static GSessionInfo* const session = new PWinSessionInfo;
    return session;
}

PWinSessionInfo::PWinSessionInfo()
    : m_sessionId(isNt5(PWin32System::windowsVersionCode()) ? -1 : PSystemQueries::currentSessionId())
{
}

void PWinSessionInfo::sessionIds(GTable<int>& ids)
{
    ids.RemoveAll();
    ids.Append(-1);
    if (isNt5(PWin32System::windowsVersionCode()))
        return;
    for (int session : PSystemQueries::sessionIds())
        ids.Append(session);
}

GString PWinSessionInfo::objectNamePrefix(int session)
{
    if (isNt5(PWin32System::windowsVersionCode()))
        return GString();
    if (session < 0)
        return GString("Global\\");
    // Session 3 gives "Session\3\", ready for the object's name to follow.
    return GString("Session\\") + GString(static_cast<std::int32_t>(session)) + GString("\\");
}
