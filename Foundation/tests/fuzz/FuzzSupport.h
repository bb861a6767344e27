#pragma once

// What the fuzz checks share: the property check, and the encodings started once for the
// whole run, as they live between framework start and stop.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/PWinPlatformEncodingFactory.h"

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
