#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

class JobInfo09;

namespace Client09 {

class RuleNode;

// The rules of one custom filter, read from its file and compiled once per reading: the job filter
// models and the message filter model ask it whether a job passes. An unreadable file leaves rules
// that pass no job. Main thread.
class CustomFilterRules
{
public:
    explicit CustomFilterRules(const QString& filePath);
    ~CustomFilterRules();
    CustomFilterRules(const CustomFilterRules&) = delete;
    CustomFilterRules& operator=(const CustomFilterRules&) = delete;

    // Reads and compiles the file again (the filters pane calls it after the file was saved).
    void reload();

    // Whether the job passes, with "in the last" counted back from the current time.
    bool acceptsJob(const JobInfo09& job) const;
    // The same, counted back from `now` (local time). A model that tests many rows in one go passes
    // one `now` for all of them, which also spares reading the clock per row.
    bool acceptsJob(const JobInfo09& job, const QDateTime& now) const;

    const QString& filePath() const { return m_filePath; }

private:
    QString m_filePath;
    std::unique_ptr<RuleNode> m_top;
    bool m_usesClock = false;
    // The clock of the last `now`, kept while the same `now` comes again.
    mutable QDateTime m_clockTime;
    mutable qint64 m_clockMs = 0;
    mutable QDate m_clockToday;
};

} // namespace Client09
