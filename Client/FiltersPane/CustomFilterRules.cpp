/*
 * Keeps the compiled rules of one filter file and tests jobs against them. The file is compiled at
 * construction and again by reload(), and both forms of acceptsJob() end in the same rule tree.
 */
#include "Client/FiltersPane/CustomFilterRules.h"

#include "Client/FiltersPane/CustomFilterFile.h"
#include "Client/FiltersPane/RuleTree.h"

namespace Client09 {

CustomFilterRules::CustomFilterRules(const QString& filePath)
    : m_filePath(filePath)
{
    reload();
}

CustomFilterRules::~CustomFilterRules() = default;

void CustomFilterRules::reload()
{
    CompiledFilter filter = compileCustomFilter(loadCustomFilterFile(m_filePath));
    m_top = std::move(filter.top);
    m_usesClock = filter.usesClock;
}

bool CustomFilterRules::acceptsJob(const JobInfo09& job) const
{
    // Rules that do not use the clock get the stored time, which saves asking the system for each
    // job.
    return acceptsJob(job, m_usesClock ? QDateTime::currentDateTime() : m_clockTime);
}

bool CustomFilterRules::acceptsJob(const JobInfo09& job, const QDateTime& now) const
{
    // Without a rule tree no job is accepted.
    if (!m_top)
        return false;
    // Milliseconds and date are worked out again only when the time differs, so jobs tested with
    // the same `now` share them.
    if (m_usesClock && now != m_clockTime) {
        m_clockTime = now;
        m_clockMs = now.toMSecsSinceEpoch();
        m_clockToday = now.date();
    }
    return m_top->accepts(job, RuleClock{m_clockMs, m_clockToday});
}

} // namespace Client09
