/*
 * Supplies the prefixes that inter-process object names are built from and turns the system's last
 * error into an exception. The prefixes must come out the same in every process that shares an
 * object.
 */
#include "Foundation/Platform/GIPObjectNames.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Exceptions/GCustomException.h"
#include "Foundation/Files/PWin32System.h"
#include "Foundation/Platform/PSystemError.h"

#include <string>

namespace GIPObjectNames {
namespace {
constexpr std::uint32_t GeneralException = 2450;
}

GBuffer mutexScopePrefix()
{
    const int version = PWin32System::windowsVersionCode();
    return version >= 3003 && version <= 3008 ? GBuffer() : GBuffer("Global\\");
}

GBuffer kindPrefix(int kind)
{
    static const char* const prefixes[] = {"ZelDef", "ZelMtx", "ZelShD", "ZelShL"};
    // The range test guards the array: -1 or 4 gives the empty prefix.
    return kind >= 0 && kind < 4 ? GBuffer(prefixes[kind]) : GBuffer();
}

void throwSystemFailure()
{
    // Read before anything else, since later system calls may overwrite the last error.
    const std::uint32_t error = PSystemError::lastError();
    std::string text;
    const GString message = PSystemError::text(error, text) ? GString(text.c_str(), GUTF8Encoding::instance())
                                                            : GString(error);
    throw GCustomException(GeneralException, &message);
}

} // namespace GIPObjectNames
