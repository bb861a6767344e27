#pragma once

class GString;
template <class T> class GTable;

// The logged-on session, and the prefix that scopes inter-process object names to a session.
class GSessionInfo
{
public:
    virtual ~GSessionInfo() = default;
    // -1 when it could not be read.
    virtual int sessionId() = 0;
    // -1 first, then every session of the system.
    virtual void sessionIds(GTable<int>& ids) = 0;
    // "Global\" for a negative session, else "Session\<n>\".
    virtual GString objectNamePrefix(int session) = 0;

    // Created on first use and kept for the life of the process.
    static GSessionInfo* instance();
};
