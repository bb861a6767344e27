#pragma once

#include "Kitwrangler/Startup/PackLogger.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Korvane {

struct RunOptions;

// The command line: options fill the option store, pack and multi-pack files are queued for
// installation. Window mode holds until a pack is queued or discover is given.
//
// Options are "--key" or "--key=value" (the value may hold further '='); keys are case-sensitive,
// unknown keys and "--=..." are ignored, and a key that takes no value ignores one given. Arguments
// that are neither options nor pack files are ignored. Main thread only.
class CommandLine
{
public:
    explicit CommandLine(RunOptions& options);
    ~CommandLine();

    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    void ParseArgument(const QString& argument);
    void HandleOption(const QString& key, const QString& value);
    // Queues the file exactly as given when it is a pack or multi-pack (a file the system asked the
    // program to open counts like one named on the command line); false otherwise. A multi-pack is
    // expanded here, once (ReadPackOrMultiPack).
    bool QueueIfPack(const QString& path);

    bool WindowMode() const { return m_windowMode; }
    // Pack and multi-pack files in the order they arrived.
    const QStringList& QueuedPacks() const { return m_queue; }
    // The expanded inner packs of a queued multi-pack; empty for a pack.
    QStringList InnerPacks(const QString& queued) const { return m_innerPacks.value(queued); }
    // The sink of the last log option with a value; null when there was none.
    PackLogger* LogSink() const { return m_sinks.empty() ? nullptr : m_sinks.back().get(); }

private:
    void discover(const QString& location);

    RunOptions& m_options;
    bool m_windowMode = true;
    QStringList m_queue;
    QHash<QString, QStringList> m_innerPacks; // by multi-pack
    // Every log option with a value adds a sink; each receives messages until the run ends.
    std::vector<std::unique_ptr<PackLogger>> m_sinks;
};

} // namespace Korvane
