#pragma once

namespace Client09 {

class Application;
class ClientCore;

// Told of runClient's milestones, so that a test can run the whole client in its own process and
// act inside it (answer its message boxes, look at its window, end its event loop). The program
// installs none.
class StartupObserver
{
public:
    virtual ~StartupObserver();

    // The application object exists; nothing of the client's own has been checked yet.
    virtual void applicationBuilt(Application& application);
    // The root object is built and the splash is gone; the event loop runs next.
    virtual void eventLoopStarting(ClientCore& core);

    // Not owned; null removes it.
    static void install(StartupObserver* observer);
    static StartupObserver* installed();
};

} // namespace Client09
