#pragma once

#include "Foundation/Files/GPathName.h"

#include <cstdint>

class GDateTime;
class GFileTypeRecord;

// The foundation library's free functions on files and folders. Every function but isSameFile, the
// "Safe" forms and the special folders raises GSimpleException 40068 for a relative path; failing
// system calls raise PWin32SystemException inside an exception context naming the path. Missing
// entries are answers, not failures.
namespace GFileUtils {

// Special-folder kinds (getSpecialFolder).
enum SpecialFolder : std::int32_t {
    AppDataFolderAlias = -8,
    SystemFolder = -7,
    LibraryModuleFile = -6,
    ProcessFile = -5,
    AppDataFolder = -4,
    CommonAppDataFolder = -3,
    TempFolder = -2,
    WindowsFolder = -1,
    CMapFolder = 7,
    ResourcesFolder = 11,
    FontMetricsFolder = 21,
    LanguageFilesFolder = 22,
    IccFolder = 23,
    CommonPrefsFolder = 33,
    UserPrefsFolder = 35,
    XmlFolder = 50,
    UserDataFolder = 51,
    ArtworkFolder = 52,
};

void requireAbsolute(const GPathName& path);

// Links are followed: a link to a file is a file, a link to a folder a folder.
bool fileExists(const GPathName& path);
bool fileExistsSafe(const GPathName& path);
bool folderExists(const GPathName& path);

// Creates an empty file and its missing parent folders; false when the file existed.
bool createFile(const GPathName& path);
// With setExtension, the path first takes the record's extension.
bool createFile(GPathName& path, const GFileTypeRecord* type, bool setExtension);
// Creates the folder and every missing parent; true when this call created the folder.
bool createFolder(const GPathName& path);

// Removes a file (a link itself, never its target); false for a folder or a missing entry.
bool deleteFile(const GPathName& path);
bool deleteFileSafe(const GPathName& path);
// Creates the destination's folder when missing. Without overwrite an existing destination raises.
void copyFile(const GPathName& source, const GPathName& destination, bool overwrite);

void setReadOnly(const GPathName& path, bool readOnly);
bool isInUse(const GPathName& path);
// Both name the same file: equal paths, or the same device and inode.
bool isSameFile(const GPathName& a, const GPathName& b);
// Shortcut files belong to Windows; elsewhere nothing is one.
bool isShortcut(const GPathName& path);
void resolveShortcut(const GPathName& path, GPathName& target);

void getCreationDate(const GPathName& path, GDateTime& date);
void getModificationDate(const GPathName& path, GDateTime& date);

// Creates a new file (0600) or folder (0700) whose name is the template's with its digit run filled
// in; raises GSimpleException 40063 when every name is taken.
void makeUniqueFileName(const GPathName& nameTemplate, GPathName& created, const GFileTypeRecord* type,
                        bool setExtension);
void makeUniqueFolderName(const GPathName& nameTemplate, GPathName& created);

// The folder of a kind, computed once and then served from a cache; raises GSimpleException 40010
// for a kind that names no folder.
void getSpecialFolder(GPathName& folder, std::int32_t kind);
void clearSpecialFolders();
// The temporary folder + "KorvaneDebug"; not created.
void getDebugFolder(GPathName& folder);

// Folder trees. The kinds and descent masks: 0x01 plain files, 0x02 folders, 0x04 shortcuts, 0x08
// hidden entries too. Links are removed as files and never followed.
bool deleteFolder(const GPathName& folder, std::int32_t kinds, std::int32_t descent);
// False when an exception came through.
bool deleteFolderSafe(const GPathName& folder, std::int32_t kinds, std::int32_t descent);
// True when everything it was asked to remove was removed.
bool deleteFolderContents(const GPathName& folder, std::int32_t kinds, std::int32_t descent);

} // namespace GFileUtils
