/*
 * Turns nested, weighted sub-tasks into one fraction and moves a progressor with it. Each thread
 * has its own stack of frames in the registry: beginTask pushes a frame, and endTask pops it,
 * credits its weight to the enclosing frame and reports the new fraction. GProgressScope pairs the
 * two calls. The registry's lock guards its table and spares, not the frames, which only the
 * owning thread uses.
 */
#include "Foundation/Localization/GProgressCenter.h"

#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Localization/GProgressor.h"

#include <algorithm>

namespace {

// A process-unique number per thread; never reused, so a new thread never inherits a stack.
std::int32_t currentThreadId()
{
    static std::atomic<std::int32_t> next{1};
    thread_local const std::int32_t id = next++;
    return id;
}

GInstanceSlot<GProgressCenter> g_progressCenter;

} // namespace

GProgressCenter::GProgressCenter()
    : m_progressor(nullptr)
{
}

GProgressCenter::~GProgressCenter()
{
    delete m_progressor;
}

void GProgressCenter::setProgressor(GProgressor* progressor)
{
    // Setting the same progressor again must not delete it, since the member would then point to
    // freed memory.
    if (progressor == m_progressor)
        return;
    delete m_progressor;
    m_progressor = progressor;
}

void GProgressCenter::resetProgressor()
{
    if (m_progressor)
        m_progressor->reset();
}

void GProgressCenter::setInstance(GProgressCenter* center)
{
    g_progressCenter.install(center);
}

GProgressCenter* GProgressCenter::instance()
{
    return g_progressCenter.get();
}

GTaskStackRegistry::GTaskStackRegistry()
    : m_stacks(7)
{
}

GTaskStackRegistry::~GTaskStackRegistry()
{
    m_stacks.forEach([](std::int32_t, Stack*& stack) { delete stack; });
    m_spares.DeleteAll();
}

GTaskStackRegistry::Stack& GTaskStackRegistry::stackOfCurrentThread()
{
    GCriticalSectionLock lock(&m_lock);
    const std::int32_t thread = currentThreadId();
    int position;
    // The key alone proves nothing: after releaseStack it is still there with a null value.
    if (m_stacks.find(thread, position) >= 0 && m_stacks.valueAt(position))
        return *m_stacks.valueAt(position);
    Stack* stack = nullptr;
    if (!m_spares.isEmpty()) {
        stack = m_spares[m_spares.count() - 1];
        m_spares.RemoveAt(m_spares.count() - 1);
    } else {
        stack = new Stack;
    }
    try {
        m_stacks.insert(thread, stack);
    } catch (...) {
        // A spare has already left the spares list here, so nothing else would free it.
        delete stack;
        throw;
    }
    return *stack;
}

GTaskStackRegistry::Stack* GTaskStackRegistry::findStack()
{
    GCriticalSectionLock lock(&m_lock);
    int position;
    if (m_stacks.find(currentThreadId(), position) < 0)
        return nullptr;
    return m_stacks.valueAt(position);
}

void GTaskStackRegistry::releaseStack()
{
    GCriticalSectionLock lock(&m_lock);
    int position;
    if (m_stacks.find(currentThreadId(), position) < 0)
        return;
    Stack*& slot = m_stacks.valueAt(position);
    Stack* stack = slot;
    // The table keeps the thread's key; an empty value means the thread has no stack.
    slot = nullptr;
    if (!stack)
        return;
    // Emptied before it becomes a spare, so the next thread to take it starts without old frames.
    stack->RemoveAll();
    if (m_spares.count() < MaxSpareStacks) {
        try {
            m_spares.Append(stack);
            return;
        } catch (...) {
        }
    }
    // Reached when five spares are already held or when appending failed.
    delete stack;
}

int GTaskStackRegistry::spareCount()
{
    GCriticalSectionLock lock(&m_lock);
    return m_spares.count();
}

GDefaultProgressCenter::GDefaultProgressCenter()
    : m_abortRequested(false)
{
}

void GDefaultProgressCenter::beginTask(double weight)
{
    // Checked before the push, so an abort leaves the stack unchanged and no endTask is owed for
    // this call.
    checkAbort();
    m_stacks.stackOfCurrentThread().Append(GTaskStackRegistry::Frame{weight, 0.0});
}

void GDefaultProgressCenter::endTask()
{
    GTaskStackRegistry::Stack* stack = m_stacks.findStack();
    if (!stack || stack->isEmpty())
        return;
    const double weight = (*stack)[stack->count() - 1].weight;
    stack->RemoveAt(stack->count() - 1);
    if (stack->isEmpty()) {
        m_stacks.releaseStack();
    } else {
        double& done = (*stack)[stack->count() - 1].done;
        // The cap holds when weights add up to more than the whole: 0.5, 0.3 and 0.4 end at 1.0,
        // not 1.2.
        done = std::min(1.0, done + weight);
    }
    // With a total of 200 and a fraction of 0.25 the progressor goes to step 50. Once the last
    // frame has ended the fraction is 1.0, which moves it to the total.
    if (GProgressor* shown = progressor())
        shown->advanceTo(static_cast<std::int32_t>(shown->total() * fraction()));
}

void GDefaultProgressCenter::checkAbort()
{
    // Reading and clearing are one atomic step, so a request raises one exception, in whichever
    // thread checks first.
    if (m_abortRequested.exchange(false))
        throw GAbortException();
}

double GDefaultProgressCenter::fraction()
{
    const GTaskStackRegistry::Stack* stack = m_stacks.findStack();
    if (!stack || stack->isEmpty())
        return 1.0;
    double accumulated = 0.0;
    // Works from the innermost frame outwards, scaling each level into its parent. With an outer
    // frame of weight 1.0, done 0.5, and an inner one of weight 0.2, done 0.5, the inner gives 0.1
    // and the result is (0.1 + 0.5) * 1.0 = 0.6.
    for (int i = stack->count() - 1; i >= 0; --i)
        accumulated = (accumulated + (*stack)[i].done) * (*stack)[i].weight;
    return accumulated;
}

GProgressScope::GProgressScope(double weight)
    : m_center(GProgressCenter::instance())
{
    // If beginTask throws, the scope was never constructed and its destructor does not run, so no
    // endTask follows. Without a center the scope does nothing.
    if (m_center)
        m_center->beginTask(weight);
}

GProgressScope::~GProgressScope()
{
    if (m_center)
        m_center->endTask();
}
