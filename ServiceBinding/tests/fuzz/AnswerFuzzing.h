#pragma once

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes as the server's answer to one operation. The first byte picks the
// operation; with its top bit set the rest is the body of a well-formed HTTP answer, otherwise
// the rest is the whole answer, HTTP header included. Must never crash, hang or leak.
void readArbitraryAnswer(const std::uint8_t* data, std::size_t size);
