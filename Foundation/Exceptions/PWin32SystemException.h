#pragma once

#include "Foundation/Exceptions/GException.h"

#include <cstdint>

// A failed operating-system call with the system's error number; its message is the system's own
// text for that number.
class PWin32SystemException : public GException
{
public:
    static constexpr std::uint32_t Code = 40073; // "A Win32 System Error has occurred"

    explicit PWin32SystemException(std::uint32_t systemError);

    void getLocalizedMessage(GLocalizedMessage& message) const override;
    std::uint32_t systemError() const { return m_systemError; }

    // Throws for a non-zero error.
    static void throwIfError(std::uint32_t systemError);
    // For a failed call (false), throws with the thread's last error unless that is 0.
    static void check(bool succeeded);
    // Answers a valid descriptor (0 or more); otherwise throws with the last error, or answers -1
    // when the system reports none.
    static int checkHandle(int descriptor);
    // A failed result of the Win32 facility (7) throws this with the whole value; any other
    // non-zero value throws GSimpleException 40071.
    static void throwIfFailed(std::int32_t hresult);

private:
    std::uint32_t m_systemError;
};
