#pragma once

#include <QObject>

#include <atomic>

namespace ClientLib09 {

class RequestCollector;

// Progress of a request collector's work.
class RequestProgressor : public QObject
{
    Q_OBJECT

public:
    virtual void updateTotal() = 0;
    virtual void updateDone() = 0;
};

// How many job prefixes the user-jobs requests of one collector still carry. The counters are
// written in the request thread and read by the interface, which shows it is busy while the total
// is not 0.
class UserJobsProgressor : public RequestProgressor
{
    Q_OBJECT

public:
    explicit UserJobsProgressor(const RequestCollector& collector) : m_collector(&collector) {}

    // The prefixes of every waiting user-jobs request.
    void updateTotal() override;
    // Adds the prefixes of every active user-jobs request that is complete; once everything is
    // done both counters go back to 0.
    void updateDone() override;

    int total() const { return m_total; }
    int done() const { return m_done; }

protected:
    // A progressor without a collector, whose counters are set directly (the fake engine's); the
    // updates then change nothing.
    UserJobsProgressor() = default;
    void setCounts(int total, int done);

private:
    const RequestCollector* m_collector = nullptr;
    std::atomic<int> m_total {0};
    std::atomic<int> m_done {0};
};

} // namespace ClientLib09
