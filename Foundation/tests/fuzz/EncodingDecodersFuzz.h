#pragma once

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes through every decoder and checks the properties that must hold for any
// input; a broken property aborts. Shared by the libFuzzer target and the corpus replay test.
void fuzzEncodingDecoders(const std::uint8_t* data, std::size_t size);
