#pragma once

#include "Foundation/Files/GPathName.h"

#include <cstdint>

class GDateTime;

// The primitives under GFileUtils: no absolute-path check of their own; each works inside an
// exception context naming its path.
namespace PWin32FileUtils {

// The empty path counts as an existing folder.
bool folderExists(const GPathName& path);
bool fileExists(const GPathName& path);
// An entry that is no folder, links included (never followed).
bool isFileEntry(const GPathName& path);
bool isLink(const GPathName& path);
bool isHidden(const GPathName& path);
bool isReadOnly(const GPathName& path);

// The folders of the system, empty when the system cannot tell.
void getCurrentDirectory(GPathName& folder);
void getTempFolder(GPathName& folder);
void getProcessFilePath(GPathName& file);

// Missing parents are created first; a missing root raises 40068. False when the entry existed.
bool createFolder(const GPathName& path, bool privateEntry);
bool createFile(const GPathName& path, bool privateEntry);

// A read-only entry is made writable first and read-only again when removal fails. Removing a
// missing entry answers false.
bool deleteFile(const GPathName& path);
bool deleteFolder(const GPathName& path);

void copyFile(const GPathName& source, const GPathName& destination, bool overwrite);
void getFileDate(const GPathName& path, bool creation, GDateTime& date);

} // namespace PWin32FileUtils
