#pragma once

#include "ClientLib/Sources/JobInfo09.h"

#include <QSharedData>
#include <QSharedDataPointer>

namespace Client09 {

// A job record that copies share until one of them is changed: the job model's row and the job
// controller's sets and map hold one record between them, not a copy each (a record is about
// 800 bytes before its texts). A default one reads as an empty record and allocates nothing.
// Main thread (the share count is atomic, the record is not).
class SharedJobRecord
{
public:
    SharedJobRecord() = default;
    // Copy-constructs the record (everything, the thumbnail too).
    explicit SharedJobRecord(const JobInfo09& job);

    const JobInfo09& operator*() const { return m_data ? m_data->job : emptyRecord(); }
    const JobInfo09* operator->() const { return &**this; }
    // The record to change: this one's own from then on, copied first while it is shared.
    JobInfo09& edit();

private:
    struct Data : QSharedData
    {
        Data() = default;
        explicit Data(const JobInfo09& record) : job(record) {}
        JobInfo09 job;
    };
    static const JobInfo09& emptyRecord();

    QSharedDataPointer<Data> m_data;
};

} // namespace Client09
