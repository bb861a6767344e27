#pragma once

#include <QObject>

namespace Korvane {

// The process was asked to end (TerminationSignals: a log-out, Ctrl+C). From then on the flows start
// nothing new, a running extraction ends as Revert would, and the program leaves its event loops.
bool TerminationRequested();

// Marks the request and tells the listeners of TerminationNotice. Main thread.
void RequestTermination();

// Tells the objects that must react at once (a running extraction) that the process is to end.
class TerminationNotice : public QObject
{
    Q_OBJECT

public:
    static TerminationNotice* Instance();

signals:
    void Requested();
};

} // namespace Korvane
