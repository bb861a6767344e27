#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Localization/GPrefSections.h"

#include <cstdint>

class GPathName;

// The debug-log options, read at framework start from "<program>.tpr" in the folder "KorvaneDebug"
// of the temporary folder. Nothing acts on them; they are kept for whoever asks.
class GDebugLogSettings
{
public:
    enum CategoryFlag { LogFlag = 1, AssertFlag = 2 };

    // The defaults, then the settings file when it exists and is the user's own, unchangeable by
    // others.
    GDebugLogSettings();
    // The defaults only.
    struct DefaultsOnly {};
    explicit GDebugLogSettings(DefaultsOnly);
    virtual ~GDebugLogSettings();
    GDebugLogSettings(const GDebugLogSettings&) = delete;
    GDebugLogSettings& operator=(const GDebugLogSettings&) = delete;

    // "<temporary folder>/KorvaneDebug/<program base name>.tpr".
    static void settingsFilePath(GPathName& path);
    void readFile(const GPathName& path);

    // The category's flags (LogFlag, AssertFlag); -1 for a category the file does not name.
    int categoryFlags(const GBuffer& category) const;

    bool log = false;
    bool logAssert = false;
    bool logDetail = false;
    bool assertOnLog = false;
    bool assertOnAssert = false;
    bool assertOnDetail = false;
    bool alwaysUseNewFile = false;
    GBuffer indent;
    GBuffer prefix;
    bool logLocation = true;
    bool logTime = true;

    static GDebugLogSettings* instance();
    // Deletes the installed settings and installs these (or none).
    static void setInstance(GDebugLogSettings* settings);

private:
    using Section = GPrefSections<GString>::Section;

    void readFlag(const Section& section, const char* key, bool& flag) const;
    void readText(const Section& section, const char* key, GBuffer& text) const;
    void readSections(GPrefSections<GString>& sections);

    GHashTable<GBuffer, std::int32_t> m_categories;
};
