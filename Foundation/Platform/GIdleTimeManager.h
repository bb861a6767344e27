#pragma once

#include "Foundation/Core/GSignal.h"
#include "Foundation/Platform/GStopwatch.h"

// A small background task run in turn with the others on the periodic notification.
class GIdleTask
{
public:
    virtual ~GIdleTask() = default;
    // False to be removed from the manager.
    virtual bool runIdleTask() = 0;
};

// Shares the periodic notification among idle tasks: at most one burst every 0.25 seconds, each
// running at least one task and going on for about 50 milliseconds. Listens to the notification
// only while it has tasks. Does not own its tasks.
class GIdleTimeManager : public GReceiver<GEmptyMessage>
{
public:
    static constexpr double BurstInterval = 0.25;
    static constexpr double BurstLength = 0.05;

    explicit GIdleTimeManager(GStopwatch::Clock clock = nullptr);
    ~GIdleTimeManager() override;

    void receive(int signalId, const GEmptyMessage& message) override;

    void addTask(GIdleTask* task);
    void removeTask(GIdleTask* task);
    // Runs the task after the one that ran last; answers whether tasks remain.
    bool runOneTask();
    void updateConnection();

    int taskCount() const { return m_tasks.count(); }
    bool isListening();

    // The process-wide manager, made by framework start and deleted by framework stop.
    static GIdleTimeManager* instance();
    static void setInstance(GIdleTimeManager* manager);

private:
    GStopwatch m_stopwatch;
    int m_lastIndex = 0;
    GTable<GIdleTask*> m_tasks;
};
