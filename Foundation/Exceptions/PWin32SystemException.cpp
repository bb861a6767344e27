/*
 * Turns system error numbers and HRESULTs into exceptions. The static checks throw when a call
 * failed, and the message text is fetched from the system only when someone asks for it.
 */
#include "Foundation/Exceptions/PWin32SystemException.h"

#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Platform/PSystemError.h"

#include <string>

namespace {

constexpr std::uint32_t kHresultError = 40071;
constexpr std::int32_t kWin32Facility = 7;

} // namespace

PWin32SystemException::PWin32SystemException(std::uint32_t systemError)
    : GException(Code), m_systemError(systemError)
{
}

void PWin32SystemException::getLocalizedMessage(GLocalizedMessage& message) const
{
    std::string text;
    if (PSystemError::text(m_systemError, text)) {
        // The system's text is read as UTF-8.
        message = GLocalizedMessage(GString(text.c_str(), GUTF8Encoding::instance()));
        return;
    }
    // Read straight after the failed lookup, before building the strings below can change the
    // thread's last error.
    const std::uint32_t failure = PSystemError::lastError();
    GString failed("Get system error string for error code %1 failed with error code %2");
    failed.format(GString(static_cast<std::int32_t>(m_systemError)), GString(failure));
    message = GLocalizedMessage(failed);
}

void PWin32SystemException::throwIfError(std::uint32_t systemError)
{
    if (systemError != 0)
        throw PWin32SystemException(systemError);
}

void PWin32SystemException::check(bool succeeded)
{
    if (!succeeded)
        throwIfError(PSystemError::lastError());
}

int PWin32SystemException::checkHandle(int descriptor)
{
    if (descriptor >= 0)
        return descriptor;
    throwIfError(PSystemError::lastError());
    return -1;
}

void PWin32SystemException::throwIfFailed(std::int32_t hresult)
{
    if (hresult == 0)
        return;
    // The mask keeps 13 bits and drops the sign bits the shift brings in: 0x80070005 shifts to
    // 0xFFFF8007 and leaves 7.
    const std::int32_t facility = (hresult >> 16) & 0x1FFF;
    if (facility == kWin32Facility)
        throw PWin32SystemException(static_cast<std::uint32_t>(hresult));
    throw GSimpleException(kHresultError);
}
