#pragma once

#include <string>

// The scrambled form of a support text, for sections only support should read: every byte, read
// as a signed 8-bit number, exclusive-or a fixed key byte plus a fixed offset, written as lower-case
// hexadecimal at least two digits wide (a negative result as its 32-bit two's complement), with
// nothing between the numbers. Key and offset are the same in every build.
std::string scrambleSupportText(const std::string& text);
