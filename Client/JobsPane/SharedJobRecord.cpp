/*
 * Allocates the shared data on the first edit; in edit(), the non-const access through m_data
 * makes the copy while others share it.
 */
#include "Client/JobsPane/SharedJobRecord.h"

namespace Client09 {

SharedJobRecord::SharedJobRecord(const JobInfo09& job)
    : m_data(new Data(job))
{
}

JobInfo09& SharedJobRecord::edit()
{
    if (!m_data)
        m_data = new Data;
    return m_data->job;
}

const JobInfo09& SharedJobRecord::emptyRecord()
{
    static const JobInfo09 empty;
    return empty;
}

} // namespace Client09
