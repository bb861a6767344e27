// libFuzzer entry point (clang, -fsanitize=fuzzer): arbitrary extra fields and names through the
// entry-name decoding.
#include "NameRecordFuzzing.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString problem;
    if (!checkArbitraryNameRecord(data, size, &problem)) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
