/*
 * Answers questions about the system and the running program, partly with fixed values and partly
 * through the platform helpers, and holds the process-wide slot of the platform encoding factory.
 * The process and library names are both taken from getModuleFileName, so they equal the
 * executable's path. The factory has to be installed through setInstance before instance can hand
 * it out.
 */
#include "Foundation/Files/PWin32System.h"

#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GUnicodeUnits.h"
#include "Foundation/Platform/PCodePageConversion.h"
#include "Foundation/Platform/PExecutablePath.h"

#include <QString>

#include <chrono>
#include <thread>

namespace {

constexpr int kModernNtVersionCode = 3000;
constexpr unsigned kJapaneseCodePage = 932;

// The installed platform encoding factory; filled at platform start, emptied at platform stop.
GInstanceSlot<GPlatformEncodingFactory> g_encodingFactory;

} // namespace

namespace PWin32System {

int windowsVersionCode()
{
    return kModernNtVersionCode;
}

bool isServerProduct()
{
    return false;
}

bool isNewerThanWindows3()
{
    return true;
}

bool isWow64Process()
{
    return false;
}

bool isJapaneseCodePage()
{
    return PCodePageConversion::systemAnsiCodePage() == kJapaneseCodePage;
}

void getModuleFileName(GBuffer& fileName, void*)
{
    const QString path = PExecutablePath::get();
    // The length counts UTF-16 units, not bytes. The pointer leads into path, which must therefore
    // stay alive and unchanged until the call returns.
    GUnicodeUnits::assign(fileName, reinterpret_cast<const char16_t*>(path.utf16()), static_cast<int>(path.size()));
}

void getProcessFileName(GBuffer& fileName)
{
    getModuleFileName(fileName, nullptr);
}

void getLibraryModuleFileName(GBuffer& fileName)
{
    getModuleFileName(fileName, nullptr);
}

void sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace PWin32System

void GPlatformEncodingFactory::setInstance(GPlatformEncodingFactory* factory)
{
    g_encodingFactory.install(factory);
}

GPlatformEncodingFactory* GPlatformEncodingFactory::instance()
{
    return g_encodingFactory.get();
}
