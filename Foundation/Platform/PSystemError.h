#pragma once

#include <cstdint>
#include <string>

// The operating system's error numbers and their texts.
namespace PSystemError {

// The calling thread's last error (errno on POSIX, GetLastError on Windows).
std::uint32_t lastError();
// The system's text for an error, in UTF-8; false when the system has none.
bool text(std::uint32_t error, std::string& text);

} // namespace PSystemError
