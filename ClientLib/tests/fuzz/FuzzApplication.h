#pragma once

#include <QCoreApplication>

// The engine's timers and queued work need an application object. The corpus replay test has one;
// a libFuzzer run makes its own, once, for the whole run.
inline void ensureFuzzApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}
