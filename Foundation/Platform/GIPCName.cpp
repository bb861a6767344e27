/*
 * Builds inter-process object names and keeps a process-wide table from kind number to name. The
 * checking constructors funnel their bytes through one character test, so a non-empty name holds
 * only allowed characters and joining two names needs no second test. Registration creates the
 * table; lookup and clearing work without one.
 */
#include "Foundation/Platform/GIPCName.h"

#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"

namespace {
bool isNameCharacter(char c)
{
    // Explicit ranges keep the test independent of the locale and refuse bytes outside ASCII.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

using KindNames = GHashTable<std::int32_t, GBuffer>;

// Made by the first registration, so looking up and clearing never allocate (framework stop runs
// them also after a start that failed for want of memory). Kept for the life of the process.
KindNames* g_kindNames = nullptr;

// For registration only: the other functions test the pointer themselves, so that they don't
// create the table.
KindNames& kindNames()
{
    if (!g_kindNames)
        g_kindNames = new KindNames(7);
    return *g_kindNames;
}
}

GIPCName::GIPCName(const char* text)
{
    assignChecked(GBuffer(text));
}

GIPCName::GIPCName(const GBuffer& bytes)
{
    assignChecked(bytes);
}

GIPCName::GIPCName(const GString& text)
{
    GBuffer ascii;
    if (text.convertTo(ascii, GASCIIEncoding::instance()) != GEncoding::Exact)
        throw GSimpleException(InvalidCharacters);
    assignChecked(ascii);
}

GIPCName::GIPCName(std::int32_t number)
{
    assignChecked(GBuffer(number));
}

void GIPCName::assignChecked(const GBuffer& bytes)
{
    for (int i = 0; i < bytes.length(); ++i) {
        if (!isNameCharacter(bytes.constData()[i]))
            throw GSimpleException(InvalidCharacters);
    }
    // Assigned only after the whole text has passed, so a refused text leaves the name unchanged.
    m_bytes = bytes;
}

GIPCName GIPCName::operator+(const GIPCName& other) const
{
    GIPCName joined = *this;
    joined.m_bytes += other.m_bytes;
    return joined;
}

bool GIPCName::operator==(const GIPCName& other) const
{
    // The length test comes first, which keeps the comparison from reading past a shorter name.
    return m_bytes.length() == other.m_bytes.length()
        && std::equal(m_bytes.constData(), m_bytes.constData() + m_bytes.length(), other.m_bytes.constData());
}

namespace GIPCKinds {

void registerKind(std::uint32_t kind, const GIPCName& name)
{
    kindNames().insert(static_cast<std::int32_t>(kind), name.bytes());
}

GIPCName kindName(std::uint32_t kind)
{
    int slot = 0;
    if (!g_kindNames || g_kindNames->find(static_cast<std::int32_t>(kind), slot) < 0)
        return GIPCName();
    return GIPCName(g_kindNames->valueAt(slot));
}

void clearKinds()
{
    if (g_kindNames)
        g_kindNames->destroyAll();
}

void registerBuiltInKinds()
{
    registerKind(Process, "P");
    registerKind(Group, "G");
    registerKind(Module, "M");
    registerKind(MessageQueue, "MQ");
    registerKind(ProcessSet, "PS");
    // Group must be registered by now: "G" and "IPC" join to "GIPC", while an unregistered Group
    // would silently give "IPC".
    registerKind(GroupIPC, kindName(Group) + "IPC");
    registerKind(GroupIPCTest, kindName(Group) + "IPCTest");
}

} // namespace GIPCKinds
