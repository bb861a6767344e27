// libFuzzer entry point (clang, -fsanitize=fuzzer): arbitrary streams, split at random, unpacked
// under a scratch folder that must hold nothing but the destination afterwards.
#include "UnstreamFuzzing.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir scratch;
    QString problem;
    if (!unpackArbitraryStream(data, size, scratch.path(), &problem)) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
