// libFuzzer entry point (clang, -fsanitize=fuzzer): arbitrary answers to every operation the
// engine calls.
#include "AnswerFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readArbitraryAnswer(data, size);
    return 0;
}
