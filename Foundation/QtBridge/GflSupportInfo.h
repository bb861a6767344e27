#pragma once

#include "Foundation/Core/GString.h"
#include "Foundation/Core/GTable.h"

class GPathName;

// The plain-text support report: the product's identity and version, and unless brief the machine,
// the language the interface shows and the encoding, the installed languages (string tables and interface translations),
// the special folders and listings of the program, help and preference files. On Windows the help
// and preference folders are "Help" beside the program folder and the "Korvane Prefs Folder"s;
// elsewhere they are the folders the program reads: the translations root (help pages lie in its
// language folders) and the folders of the system's and the user's settings files, and the
// resources, built into the program, have no folder unless one lies beside it. Lines end with "\n";
// a labelled line is label, TAB, value. Needs registered product data.
class GflSupportInfo
{
public:
    GflSupportInfo();
    virtual ~GflSupportInfo();

    GflSupportInfo(const GflSupportInfo&) = delete;
    GflSupportInfo& operator=(const GflSupportInfo&) = delete;

    // Replaces the text with the report; the pointer is not used (callers pass null). A failure of
    // the file layer leaves with its exception and the text keeps what was written before.
    virtual void getSupportInfo(GString& text, void* unused, bool brief);
    // The processor, system, memory and running-process texts.
    virtual void appendSystemInfo(GString& text);

    // A folder's listing, files and sub-folders up to the depth limit; at the limit (or for the
    // unlisted folders "Resources" and "KorvaneDebug") only the count and total size of its files.
    // A folder listed at the top that does not exist is said not to.
    void appendFolderListing(GString& text, const GPathName& folder, int depth, int depthLimit);
    // Modification date and time (UTC), size right-aligned in 10 places, name.
    static void appendFileLine(GString& text, const GPathName& file, int depth);

private:
    void appendVersionBlock(GString& text);
    void appendEnvironmentBlock(GString& text);
    void appendMarkedListing(GString& text, const char* what, const GPathName& folder, int depthLimit);
    bool isUnlisted(const GString& name) const;

    GTable<GString> m_unlistedFolders;
};

// The registered report; null before registration and after release.
GflSupportInfo* gflSupportInfo();
// Deletes the report registered before and registers this one (null releases).
void gflSetSupportInfo(GflSupportInfo* info);
