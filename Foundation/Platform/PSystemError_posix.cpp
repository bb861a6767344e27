#include "Foundation/Platform/PSystemError.h"

#include <cerrno>
#include <cstring>

namespace {

// strerror_r comes in two forms; both are handled so the code builds with either C library.
[[maybe_unused]] const char* textOf(int result, const char* buffer)
{
    return result == 0 ? buffer : nullptr;
}

[[maybe_unused]] const char* textOf(const char* result, const char*)
{
    return result;
}

} // namespace

namespace PSystemError {

std::uint32_t lastError()
{
    return static_cast<std::uint32_t>(errno);
}

bool text(std::uint32_t error, std::string& text)
{
    char buffer[512] = {};
    const char* found = textOf(strerror_r(static_cast<int>(error), buffer, sizeof buffer), buffer);
    if (!found || !*found)
        return false;
    text = found;
    return true;
}

} // namespace PSystemError
