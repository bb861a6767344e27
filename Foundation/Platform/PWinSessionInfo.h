/*
 * Session ids and name prefixes; the process's own session is looked up once, at construction.
 */
#pragma once

#include "Foundation/Platform/GSessionInfo.h"

class PWinSessionInfo : public GSessionInfo
{
public:
    PWinSessionInfo();
    int sessionId() override { return m_sessionId; }
    void sessionIds(GTable<int>& ids) override;
    GString objectNamePrefix(int session) override;

private:
    /* -1 when the process has no session or the Windows version is not asked for one. */
    int m_sessionId;
};
