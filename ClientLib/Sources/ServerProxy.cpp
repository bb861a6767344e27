#include "ClientLib/Sources/ServerProxy.h"

#include "ClientLib/Sources/RealServerProxy.h"
#include "ClientLib/Sources/SubmitJobInfo.h"

#include "Foundation/Core/GInstanceSlot.h"

#include <atomic>

namespace ClientLib09 {

namespace {

GInstanceSlot<ServerProxy> s_engine;

} // namespace

ServerProxy* ServerProxy::instance()
{
    if (!s_engine.get())
        s_engine.install(new RealServerProxy);
    return s_engine.get();
}

void ServerProxy::destroyInstance()
{
    s_engine.install(nullptr);
}

void ServerProxy::install(ServerProxy* proxy)
{
    s_engine.install(proxy);
}

ServerProxy::ServerProxy()
{
    qRegisterMetaType<LogQueryAnswer>();
    qRegisterMetaType<JobLockAnswer>();
    qRegisterMetaType<JobLockChange>();
}

ServerProxy::~ServerProxy() = default;

quint64 ServerProxy::nextTicket()
{
    static std::atomic<quint64> last {0};
    return ++last;
}

JobInfo09 ServerProxy::makeSubmitJobInfo(
    const SubmitPointRecord& point, TransferedFile* file, TransferProgressor* progressor)
{
    return ClientLib09::makeSubmitJobInfo(point, file, progressor);
}

} // namespace ClientLib09
