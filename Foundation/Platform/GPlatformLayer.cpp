/*
 * Installs the Windows implementations of the platform services on the first start and removes
 * them on the last stop. A counter pairs the calls, so nested starts and stops between those two
 * change nothing but the count.
 */
#include "Foundation/Platform/GPlatformLayer.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Encodings/PWinPlatformEncodingFactory.h"
#include "Foundation/Files/GFileTypeRegistry.h"
#include "Foundation/Platform/GClipboard.h"
#include "Foundation/Platform/PWin32Clipboard.h"
#include "Foundation/Platform/PWin32SystemInfo.h"
#include "Foundation/Platform/PWinFileTypeImp.h"
#include "Foundation/Platform/PWinProcessInfo.h"

namespace {

int g_startCount = 0;

} // namespace

namespace GPlatformLayer {

bool Initialize()
{
    // The count rises even when nothing is installed, so each start needs its own stop.
    if (g_startCount++ > 0)
        return true;
    GPlatformEncodingFactory::setInstance(new PWinPlatformEncodingFactory);
    setFileTypeImplementation(new PWinFileTypeImp);
    GProcessInfo::setInstance(new PWinProcessInfo);
    GClipboard::setInstance(new PWin32Clipboard);
    GSystemInfo::setInstance(new PWin32SystemInfo);
    GStringUtils::setLineEndStyle(true, true);
    return true;
}

void Terminate()
{
    if (--g_startCount == 0) {
        GSystemInfo::setInstance(nullptr);
        GClipboard::setInstance(nullptr);
        GProcessInfo::setInstance(nullptr);
        GPlatformEncodingFactory::setInstance(nullptr);
        setFileTypeImplementation(nullptr);
    } else if (g_startCount < 0) {
        // Undoes the decrement of an unmatched stop; at -1 the next start would only reach 0, and
        // the stop after it would remove nothing.
        g_startCount = 0;
    }
}

int startCount()
{
    return g_startCount;
}

} // namespace GPlatformLayer
