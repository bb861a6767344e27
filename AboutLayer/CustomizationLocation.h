#pragma once

#include <QString>

// Where the branding finds its "Customization" folder, and how it reads the paths that the
// customization file names. Main thread.
namespace CustomizationLocation {

// The folder that holds "Customization": the running program's folder, unless a test set another.
QString applicationFolder();
// For tests: the branding reads "Customization" under `folder` (never beside the test program);
// an empty folder returns to the program's own.
void setApplicationFolder(const QString& folder);

// The "Customization" folder itself.
QString customizationFolder();

// The customization path rule: a relative path that begins with "Customization" (exact case) is
// taken in the application folder; any other path is used unchanged (a relative one then refers
// to the process's current folder).
QString resolve(const QString& path);

} // namespace CustomizationLocation
