#pragma once

#include <cstddef>
#include <cstdint>

// Arbitrary bytes read as a preference file, a string file and plain text; whatever the input, the
// readers must end without a crash and keep their invariants (a broken one aborts). Shared by the
// libFuzzer targets and the corpus replay test.
void fuzzPreferenceReader(const std::uint8_t* data, std::size_t size);
void fuzzStringFileReader(const std::uint8_t* data, std::size_t size);
void fuzzTextReader(const std::uint8_t* data, std::size_t size);
