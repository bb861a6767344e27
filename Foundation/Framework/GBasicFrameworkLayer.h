#pragma once

// Counted start and stop of the foundation library's process-wide services: the first start
// builds them, the last stop takes them down.
class GBasicFrameworkLayer
{
public:
    // Answers true when the library is started. A start that fails (an operating system that is too
    // old, or an exception, which then leaves) takes down what it had built and leaves the count at
    // 0, so the next start runs the whole sequence again.
    static bool Initialize();
    // Every stop also empties the allocator's caches; a stop without a start changes nothing else.
    static void Terminate();
    static int startCount();

    // Told the name of every start and stop step as it begins; null for none. For tests.
    using StepObserver = void (*)(const char* step);
    static void setStepObserver(StepObserver observer);
};
