// libFuzzer entry point: build with clang and -DTORVEX_FUZZ=ON, then run
//   build/<preset>/Foundation/tests/fuzz/fuzz_EncodingDecoders Foundation/tests/fuzz/corpus-EncodingDecoders
#include "EncodingDecodersFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzEncodingDecoders(data, size);
    return 0;
}
