#pragma once

#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GScopeGuards.h"
#include "Foundation/Core/GTable.h"

#include <atomic>
#include <cstdint>

class GProgressor;

// Sits above a progressor for nested work: sub-tasks with weights, per thread.
class GProgressCenter
{
public:
    GProgressCenter();
    virtual ~GProgressCenter();
    GProgressCenter(const GProgressCenter&) = delete;
    GProgressCenter& operator=(const GProgressCenter&) = delete;

    // weight: the share of the enclosing task this sub-task stands for.
    virtual void beginTask(double weight) = 0;
    virtual void endTask() = 0;
    // Deletes the progressor held so far and takes ownership of the new one (or none).
    virtual void setProgressor(GProgressor* progressor);
    virtual void resetProgressor();
    virtual void checkAbort() = 0;

    GProgressor* progressor() const { return m_progressor; }

    // Replaces the process-wide center, deleting the previous one.
    static void setInstance(GProgressCenter* center);
    static GProgressCenter* instance();

private:
    GProgressor* m_progressor;
};

// The threads' stacks of sub-task frames, with up to five spare empty stacks kept for reuse.
class GTaskStackRegistry
{
public:
    struct Frame
    {
        double weight;
        double done;
    };
    using Stack = GTable<Frame>;

    static constexpr int MaxSpareStacks = 5;

    GTaskStackRegistry();
    ~GTaskStackRegistry();
    GTaskStackRegistry(const GTaskStackRegistry&) = delete;
    GTaskStackRegistry& operator=(const GTaskStackRegistry&) = delete;

    // The calling thread's stack, made (or taken from the spares) when it has none.
    Stack& stackOfCurrentThread();
    // The calling thread's stack or null.
    Stack* findStack();
    // The calling thread gives up its (empty) stack.
    void releaseStack();
    int spareCount();

private:
    GCriticalSection m_lock;
    GHashTable<std::int32_t, Stack*> m_stacks;
    GTable<Stack*> m_spares;
};

// The process-wide center: per-thread weighted sub-tasks turned into one overall fraction, and an
// abort request that the next sub-task start raises as GAbortException.
class GDefaultProgressCenter : public GProgressCenter
{
public:
    GDefaultProgressCenter();

    void beginTask(double weight) override;
    void endTask() override;
    void checkAbort() override;
    // The calling thread's overall completion, 1.0 without running tasks.
    double fraction();
    void requestAbort() { m_abortRequested = true; }

    GTaskStackRegistry& stacks() { return m_stacks; }

private:
    GTaskStackRegistry m_stacks;
    std::atomic<bool> m_abortRequested;
};

// A sub-task of the process-wide center for the life of the scope.
class GProgressScope
{
public:
    explicit GProgressScope(double weight);
    ~GProgressScope();
    GProgressScope(const GProgressScope&) = delete;
    GProgressScope& operator=(const GProgressScope&) = delete;

private:
    GProgressCenter* m_center;
};
