/*
 * Runs idle tasks round-robin in short bursts, driven by the periodic signal. One stopwatch times
 * both the pause between bursts and the burst itself. Each change to the task list is followed by
 * a connection update, so the manager listens only while tasks exist.
 */
#include "Foundation/Platform/GIdleTimeManager.h"

#include "Foundation/Core/GInstanceSlot.h"

namespace {
GInstanceSlot<GIdleTimeManager> g_idleTimeManager;
}

GIdleTimeManager::GIdleTimeManager(GStopwatch::Clock clock) : m_stopwatch(clock)
{
}

// The receiver part disconnects from every signal; the tasks belong to their owners.
GIdleTimeManager::~GIdleTimeManager() = default;

void GIdleTimeManager::receive(int signalId, const GEmptyMessage&)
{
    if (signalId != GSignalIds::Periodic || m_stopwatch.elapsed() < BurstInterval)
        return;
    // Restarted before the tasks run, so the interval counts from the start of a burst. With tasks
    // of 20 ms, three run, at 0, 20 and 40 ms; the next burst can begin at 250 ms.
    m_stopwatch.restart();
    bool tasksLeft = runOneTask();
    while (tasksLeft && m_stopwatch.elapsed() < BurstLength)
        tasksLeft = runOneTask();
    updateConnection();
}

void GIdleTimeManager::addTask(GIdleTask* task)
{
    m_tasks.Append(task);
    updateConnection();
}

void GIdleTimeManager::removeTask(GIdleTask* task)
{
    m_tasks.RemoveAt(m_tasks.Find(task));
    updateConnection();
}

// A removal does not move the index back: the task after a removed one waits for the next pass.
bool GIdleTimeManager::runOneTask()
{
    if (m_tasks.isEmpty())
        return false;
    // With three tasks and the index at 2, the step gives 3 and wraps to 0.
    if (++m_lastIndex >= m_tasks.count())
        m_lastIndex = 0;
    GIdleTask* task = m_tasks[m_lastIndex];
    // Looked up again because the task may have changed the list while it ran.
    if (!task->runIdleTask())
        m_tasks.RemoveAt(m_tasks.Find(task));
    return !m_tasks.isEmpty();
}

void GIdleTimeManager::updateConnection()
{
    const bool listening = isListening();
    if (m_tasks.isEmpty() && listening) {
        m_stopwatch.stop();
        disconnect(GSignalIds::Periodic);
    } else if (!m_tasks.isEmpty() && !listening) {
        connect(GSignalIds::Periodic);
        m_stopwatch.start();
    }
}

bool GIdleTimeManager::isListening()
{
    return isConnectedTo(GSignalIds::Periodic);
}

GIdleTimeManager* GIdleTimeManager::instance()
{
    return g_idleTimeManager.get();
}

void GIdleTimeManager::setInstance(GIdleTimeManager* manager)
{
    g_idleTimeManager.install(manager);
}
