#pragma once

#include "Foundation/Core/GBuffer.h"

// What the portable parts of the foundation library ask the operating system about itself. Off
// Windows these answer as a current NT system would: no server product, no WOW64, and the code page
// of the system ANSI setting.
namespace PWin32System {

// 3003..3012 for Windows 2000 to 7 (server products one higher), 3000 for any other NT version,
// 0 for a platform that is not NT. Other systems answer 3000.
int windowsVersionCode();
bool isServerProduct();
bool isNewerThanWindows3();
bool isWow64Process();
// True when the system ANSI code page is the Japanese one (932).
bool isJapaneseCodePage();

// File names as UTF-16 bytes; empty when the system cannot tell. A null module is the executable;
// the library is linked into the executable, so its module is the executable too.
void getModuleFileName(GBuffer& fileName, void* module);
void getProcessFileName(GBuffer& fileName);
void getLibraryModuleFileName(GBuffer& fileName);

void sleep(unsigned milliseconds);

} // namespace PWin32System
