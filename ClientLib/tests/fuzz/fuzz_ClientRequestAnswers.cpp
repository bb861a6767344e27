// libFuzzer entry point: an arbitrary answer to one round of client requests, read by the scheduler
// and by each request kind's result reader. One request of every kind is sent in the round; the
// answer's placeholders {U}, {F}, {A}, {M} and {H} become the ids of the user-jobs, flows-layout,
// additional-data, metadata and heavy-information requests. Nothing may crash, leak or run away;
// an answer past the bounds of outside XML never completes a request.
#include "FuzzApplication.h"

#include "ClientLib/Sources/DetailRequests.h"
#include "ClientLib/Sources/FlowsLayoutRequest.h"
#include "ClientLib/Sources/HeavyInfoRequest.h"
#include "ClientLib/Sources/UserJobsRequest.h"
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Requests/BasicRequestCollector.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr ulong kServerId = 7;

// A scheduler whose server answers the first round with the prepared text; status checks fail.
class OneRoundScheduler : public QVCore::BasicRequestCollector
{
public:
    OneRoundScheduler() : QVCore::BasicRequestCollector(10, QString(), 1, 200) {}

    QByteArray answer;
    bool answered = false;
    int completed = 0;

protected:
    bool sendRequest(const QString&, QByteArray& answer) override
    {
        answer = this->answer;
        answered = true;
        return true;
    }

    void requestRemoved(QVCore::BasicRequest* request) override
    {
        completed += request->isComplete() ? 1 : 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureFuzzApplication();
    const QStringList prefixes {QStringLiteral("A"), QStringLiteral("B")};
    const QString server = QStringLiteral("Server");
    QList<QVCore::BasicRequest*> requests {
        new ClientLib09::UserJobsRequest(QStringLiteral("operator"), 24, server, kServerId, prefixes, nullptr),
        new ClientLib09::FlowsLayoutRequest(QStringLiteral("operator"), 24, server, kServerId, nullptr),
        new ClientLib09::AdditionalDataRequest(prefixes, kServerId, nullptr),
        new ClientLib09::MetadataRequest(prefixes, kServerId, nullptr),
        new ClientLib09::HeavyInfoRequest(QStringLiteral("7_A"), true, nullptr)};
    const char* placeholders[] = {"{U}", "{F}", "{A}", "{M}", "{H}"};

    OneRoundScheduler scheduler;
    scheduler.answer = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int i = 0; i < requests.size(); ++i)
        scheduler.answer.replace(placeholders[i], QByteArray::number(requests.at(i)->getId()));
    scheduler.addRequests(requests);
    for (int turn = 0; turn < 10 && !scheduler.answered; ++turn)
        QCoreApplication::processEvents();
    if (!scheduler.answered) {
        std::fprintf(stderr, "the round was never sent\n");
        std::abort();
    }
    if (scheduler.completed > 0 && GXmlBounds::exceedsXmlBounds(QString::fromUtf8(scheduler.answer))) {
        std::fprintf(stderr, "an answer past the bounds completed a request\n");
        std::abort();
    }
    return 0;
}
