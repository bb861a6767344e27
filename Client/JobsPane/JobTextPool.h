#pragma once

#include <QSet>
#include <QString>

class JobInfo09;

namespace Client09 {

// Lets the texts that many jobs repeat (server, flow, point, user, state, file type, refresh time)
// share one copy: every server's answer makes each text afresh for each job, so without it 100,000
// jobs hold 100,000 copies of "Waiting". The pool forgets everything once it holds a bound of
// distinct texts, so values that do not repeat cannot make it grow; records keep sharing what they
// took. Empty texts are left as they are. Main thread.
class JobTextPool
{
public:
    // The record's repeated texts become the pooled equal ones (taken into the pool when new).
    void shareTexts(JobInfo09& job);

private:
    void share(QString& text);

    QSet<QString> m_texts;
};

} // namespace Client09
