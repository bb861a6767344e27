/*
 * Keeps a stack per thread of what the thread is working on, so that an exception under
 * construction can take the innermost description. A guard's constructor pushes an entry, its
 * destructor pops and deletes one, and describeTop asks the last entry for its text.
 */
#include "Foundation/Exceptions/GExceptionContext.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/Localization/GLocalizedMessage.h"

namespace {

class PathContext : public GExceptionContext
{
public:
    explicit PathContext(const GPathName& path) : m_path(path) {}

    void describe(GLocalizedMessage& message) const override
    {
        GString platform;
        m_path.getPlatformPath(platform);
        message = GLocalizedMessage(platform);
    }

private:
    // Held by reference, so a path changed while the guard lives is described with its new value.
    const GPathName& m_path;
};

class TwoPathsContext : public GExceptionContext
{
public:
    TwoPathsContext(std::int32_t stringId, const GPathName& first, const GPathName& second)
        : m_stringId(stringId), m_first(first), m_second(second)
    {
    }

    void describe(GLocalizedMessage& message) const override
    {
        message = GLocalizedMessage(m_stringId);
        GString platform;
        // Arguments are numbered in the order they are added, so the first path must go in before
        // the second.
        m_first.getPlatformPath(platform);
        message.addTextArgument(platform);
        m_second.getPlatformPath(platform);
        message.addTextArgument(platform);
    }

private:
    std::int32_t m_stringId;
    const GPathName& m_first;
    const GPathName& m_second;
};

// A thread's stack; entries left by a thread that ends go with it.
struct ContextStack
{
    GTable<GExceptionContext*> entries;
    ~ContextStack() { entries.DeleteAll(); }
};

thread_local ContextStack t_stack;

// Takes ownership of the context. If the append throws, the guard's constructor does not finish
// and its destructor will not run, so the context is deleted here.
void push(GExceptionContext* context)
{
    try {
        t_stack.entries.Append(context);
    } catch (...) {
        delete context;
        throw;
    }
}

} // namespace

GExceptionContext::~GExceptionContext() = default;

namespace GExceptionContextRegistry {

GTable<GExceptionContext*>& currentStack()
{
    return t_stack.entries;
}

void describeTop(GLocalizedMessage& message)
{
    const GTable<GExceptionContext*>& stack = t_stack.entries;
    if (stack.isEmpty()) {
        message = GLocalizedMessage();
        return;
    }
    stack[stack.count() - 1]->describe(message);
}

} // namespace GExceptionContextRegistry

GExceptionContextGuard::GExceptionContextGuard(const GPathName& path)
{
    push(new PathContext(path));
}

GExceptionContextGuard::GExceptionContextGuard(std::int32_t stringId, const GPathName& first,
                                               const GPathName& second)
{
    push(new TwoPathsContext(stringId, first, second));
}

// Pops whatever entry is on top without checking that this guard pushed it, which is why guards
// must end in reverse order on the thread that made them.
GExceptionContextGuard::~GExceptionContextGuard()
{
    GTable<GExceptionContext*>& stack = t_stack.entries;
    if (stack.isEmpty())
        return;
    GExceptionContext* top = stack[stack.count() - 1];
    // Taken off the stack before it is deleted, so the stack never holds a dangling entry.
    stack.RemoveAt(stack.count() - 1);
    delete top;
}
