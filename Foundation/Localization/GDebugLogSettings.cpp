/*
 * Loads debug-log options from a per-program preference file and hands out the one installed
 * settings object. Construction sets the defaults first, then works out the path and reads the
 * file if it passes the checks. readFile parses the text into temporary sections, and readSections
 * turns them into the public flags and the category table. The "Defaults" section has to be
 * applied before the others, because its values are the starting point for each category.
 * categoryFlags later answers from the table alone.
 */
#include "Foundation/Localization/GDebugLogSettings.h"

#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Exceptions/GException.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Localization/GDictListReader.h"
#include "Foundation/Platform/PPrivateFile.h"
#include "Foundation/QtBridge/GflConversions.h"

namespace {

GInstanceSlot<GDebugLogSettings> g_debugLogSettings;

GString nativeText(const GPathName& path)
{
    GString platform;
    path.getPlatformPath(platform);
    return platform;
}

// Compares exactly two bytes, so ending must hold at least two characters; a name shorter than
// that never matches.
bool endsWith(const GBuffer& name, const char* ending)
{
    return name.length() >= 2 && name.constData()[name.length() - 2] == ending[0] &&
           name.constData()[name.length() - 1] == ending[1];
}

} // namespace

GDebugLogSettings::GDebugLogSettings(DefaultsOnly) : indent(" "), prefix(" *** ") {}

// Delegating first puts the defaults in place, so a skipped or partly read file still leaves
// usable options.
GDebugLogSettings::GDebugLogSettings() : GDebugLogSettings(DefaultsOnly{})
{
    GPathName path;
    settingsFilePath(path);
    // The temporary folder is private to the user; the file must be too, or anyone could switch the
    // options of someone else's program.
    if (GFileUtils::fileExistsSafe(path) && PPrivateFile::isOwnedAndProtected(gflToQString(nativeText(path))))
        readFile(path);
}

GDebugLogSettings::~GDebugLogSettings() = default;

void GDebugLogSettings::settingsFilePath(GPathName& path)
{
    GFileUtils::getDebugFolder(path);
    GPathName program;
    GFileUtils::getSpecialFolder(program, GFileUtils::LibraryModuleFile);
    GString baseName;
    program.getBaseName(baseName);
    baseName.append(GString(".tpr"));
    path.appendText(baseName);
}

// The reader's result is ignored, so sections kept before a malformed one are applied too. Nothing
// is reset here: on a second call, options the new file does not mention keep their current
// values.
void GDebugLogSettings::readFile(const GPathName& path)
{
    GPrefSections<GString> sections;
    GDictBufferReader<GString> reader(sections, GString("#BEGINPREFS"), GString("#ENDPREFS"));
    try {
        reader.readFile(path);
    } catch (const GException&) {
        // What was read before the fault still counts.
    }
    readSections(sections);
}

void GDebugLogSettings::readSections(GPrefSections<GString>& sections)
{
    const GBuffer defaultsName("Defaults");
    if (const Section* defaults = sections.find(defaultsName)) {
        readFlag(*defaults, "Log", log);
        readFlag(*defaults, "LogAssert", logAssert);
        readFlag(*defaults, "LogDetail", logDetail);
        readFlag(*defaults, "AssertOnLog", assertOnLog);
        readFlag(*defaults, "AssertOnAssert", assertOnAssert);
        readFlag(*defaults, "AssertOnDetail", assertOnDetail);
        readText(*defaults, "Indent", indent);
        readText(*defaults, "Prefix", prefix);
        readFlag(*defaults, "LogLocation", logLocation);
        readFlag(*defaults, "LogTime", logTime);
        readFlag(*defaults, "AlwaysUseNewFile", alwaysUseNewFile);
        // Taken out so that the loop below does not record "Defaults" as a category. The pointer
        // found above must not be used after this.
        sections.remove(defaultsName);
    }
    sections.forEachSection([this](const GBuffer& name, const Section& section) {
        // The name's last two letters choose which pair of defaults the category starts from. With
        // LogAssert=TRUE under "Defaults", a section "MemAS" holding only Assert=1 starts with
        // logs true and ends with 1 | 2 = 3.
        bool logs = log;
        bool asserts = assertOnLog;
        if (endsWith(name, "AS")) {
            logs = logAssert;
            asserts = assertOnAssert;
        } else if (endsWith(name, "DE")) {
            logs = logDetail;
            asserts = assertOnDetail;
        }
        readFlag(section, "Log", logs);
        readFlag(section, "Assert", asserts);
        // A category with both options off is stored as 0, which keeps it distinct from the -1 for
        // an unnamed one.
        m_categories.insert(name, (logs ? LogFlag : 0) | (asserts ? AssertFlag : 0));
    });
}

// Leaves flag untouched when the value is empty or is none of the four accepted words, so whatever
// the caller put there acts as the default. Upper-casing the local copy lets "true" and "True"
// match.
void GDebugLogSettings::readFlag(const Section& section, const char* key, bool& flag) const
{
    GString value = section.value(GString(key, GPlatformEncoding::defaultEncoding()));
    if (value.isEmpty())
        return;
    value.toUpper();
    if (value == GString("TRUE") || value == GString("1"))
        flag = true;
    else if (value == GString("FALSE") || value == GString("0"))
        flag = false;
}

// An empty value keeps the present text, so the file cannot set the indent or prefix to nothing.
void GDebugLogSettings::readText(const Section& section, const char* key, GBuffer& text) const
{
    const GString& value = section.value(GString(key, GPlatformEncoding::defaultEncoding()));
    if (!value.isEmpty())
        value.convertTo(text, GPlatformEncoding::defaultEncoding());
}

int GDebugLogSettings::categoryFlags(const GBuffer& category) const
{
    int position;
    return m_categories.find(category, position) >= 0 ? m_categories.valueAt(position) : -1;
}

GDebugLogSettings* GDebugLogSettings::instance()
{
    return g_debugLogSettings.get();
}

void GDebugLogSettings::setInstance(GDebugLogSettings* settings)
{
    g_debugLogSettings.install(settings);
}
