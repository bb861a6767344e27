#pragma once

#include "Foundation/Core/GBuffer.h"

// Names and failures shared by the inter-process objects.
namespace GIPObjectNames {

enum Kind { Default = 0, Mutex = 1, SharedMemoryBlock = 2, SharedMemoryLock = 3 };

// "Global\" before every mutex name, except on Windows 2000, XP and Server 2003.
GBuffer mutexScopePrefix();
// "ZelDef", "ZelMtx", "ZelShD", "ZelShL" for the kinds 0 to 3; empty for any other kind.
GBuffer kindPrefix(int kind);

// Raises the general exception (2450) with the system's text for its last error, or the error
// number when the system has no text.
[[noreturn]] void throwSystemFailure();

} // namespace GIPObjectNames
