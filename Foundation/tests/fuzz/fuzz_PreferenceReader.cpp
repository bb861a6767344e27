// libFuzzer entry point: build with clang and -DTORVEX_FUZZ=ON, then run
//   build/<preset>/Foundation/tests/fuzz/fuzz_PreferenceReader Foundation/tests/fuzz/corpus-PreferenceReader
#include "TextFormatsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzPreferenceReader(data, size);
    return 0;
}
