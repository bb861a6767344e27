#pragma once

// Counted start and stop of the platform's process-wide objects: the first start installs the
// encoding factory, the file-type implementation, the process information, the clipboard and the
// system information; the last stop removes them in reverse. Not locked: the framework layer
// serialises its calls.
namespace GPlatformLayer {

// Always true.
bool Initialize();
// A stop without a start leaves the count at 0.
void Terminate();
int startCount();

} // namespace GPlatformLayer
