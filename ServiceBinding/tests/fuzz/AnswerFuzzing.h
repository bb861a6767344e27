#pragma once

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes as the server's answer to one operation. The first byte picks the
// operation (its low six bits, modulo the number of operations: every one the engine calls, on the
// kind of proxy it uses); with its top bit set the rest is the body of a well-formed HTTP answer
// (DIME when the next bit is set too), otherwise the rest is the whole answer, HTTP header
// included. Must never crash, hang or leak, and a download never takes more content inline than a
// transfer answer may hold.
void readArbitraryAnswer(const std::uint8_t* data, std::size_t size);
