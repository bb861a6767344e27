#pragma once

// What the fuzz checks share: a property check that aborts, and the encodings started once for the
// whole run, as they live between framework start and stop.
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/PWinPlatformEncodingFactory.h"

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                              \
    do {                                                                                                   \
        if (!(condition)) {                                                                                \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);       \
            std::abort();                                                                                  \
        }                                                                                                  \
    } while (false)

inline void startEncodingsOnce()
{
    static const bool started = [] {
        GPlatformEncodingFactory::setInstance(new PWinPlatformEncodingFactory);
        GUnicodeEncoding::buildTables();
        GSharedEncodings::create();
        return true;
    }();
    (void)started;
}
