#pragma once

#include "Foundation/Core/GBuffer.h"

#include <cstdint>

class GString;

// A part of an inter-process object name: ASCII letters, digits and '_' only (empty is allowed).
// Anything else raises GSimpleException InvalidCharacters.
class GIPCName
{
public:
    static constexpr std::uint32_t InvalidCharacters = 40162;

    GIPCName() = default;
    GIPCName(const char* text);
    explicit GIPCName(const GBuffer& bytes);
    // A text that ASCII cannot represent exactly is refused.
    explicit GIPCName(const GString& text);
    // Signed decimal; so a negative number is refused for its '-'.
    explicit GIPCName(std::int32_t number);

    GIPCName operator+(const GIPCName& other) const;
    bool operator==(const GIPCName& other) const;

    const GBuffer& bytes() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.isEmpty(); }

private:
    void assignChecked(const GBuffer& bytes);

    GBuffer m_bytes;
};

// The process-wide names of the IPC kinds; a kind never registered has the empty name.
namespace GIPCKinds {

enum Kind : std::uint32_t {
    Process = 1,
    Group = 2,
    Module = 3,
    MessageQueue = 101,
    ProcessSet = 102,
    GroupIPC = 201,
    GroupIPCTest = 202,
};

// Registering a kind again replaces its name.
void registerKind(std::uint32_t kind, const GIPCName& name);
GIPCName kindName(std::uint32_t kind);
void clearKinds();
// The names framework start registers for the kinds above.
void registerBuiltInKinds();

} // namespace GIPCKinds
