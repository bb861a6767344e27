#pragma once

#include <QString>

namespace Korvane {

// A log sink. Every sink registers itself while it lives and receives the messages of
// LogMessage for exactly its lifetime.
//
// Threads: sinks are made and destroyed on the main thread before and after the work; messages
// may come from the unzip worker too, so the registry is guarded by a mutex and a message is
// delivered over a snapshot of it.
class ILogInterface
{
public:
    ILogInterface();
    virtual ~ILogInterface();

    ILogInterface(const ILogInterface&) = delete;
    ILogInterface& operator=(const ILogInterface&) = delete;

    // Never called by this program; implementations pass it on to Log.
    virtual void Log(int level, const QString& message, const QString& context, const QString& source) = 0;
    virtual void Log(int level, const QString& message, const QString& context) = 0;
};

// Levels: -2 failures inside the zip layer, 1 information and answered questions, 2 files that are
// not packs, 3 errors.
enum LogLevel { LogLevelZip = -2, LogLevelInfo = 1, LogLevelNotAPack = 2, LogLevelError = 3 };

// Hands the message to every registered sink, in ascending order of their addresses.
void LogMessage(int level, const QString& message, const QString& context = QString());
// LogMessage at level -2 (the zip layer's failures).
void LogDebug(const QString& message, const QString& context);

} // namespace Korvane
