// Unique file and folder names of GFileUtils: a run of digits in the template's name counts up
// until a name is free; the entry is created in the same step, so no other process can take it.
#include "Foundation/Files/GFileUtils.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GFileTypeRegistry.h"
#include "Foundation/Files/PWin32FileUtils.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr std::uint32_t kUniqueNameExhausted = 40063;
// The counters are 32-bit: a longer run keeps its width, padded with leading zeros, but counts
// through nine digits at most.
constexpr int kMostCountingDigits = 9;

// Kept for the life of the process; -1 until first used.
int g_fileCounter = -1;
int g_folderCounter = -1;

// Where the digit run starts in the name, inserting "XXXXX" when it has no 'X'.
int digitRunStart(GString& name, bool file, const GPathName& nameTemplate)
{
    const int marked = name.indexOf(GString("_X"), 0);
    if (marked >= 0)
        return marked + 1;
    const int first = name.indexOfChar(u'X', 0);
    if (first >= 0)
        return first;
    GString base;
    nameTemplate.getBaseName(base);
    base.makeUnicode();
    const int position = (file ? base : name).bytes().length() / 2;
    name.insert(position, GString("XXXXX"));
    return position;
}

int runLength(const GString& name, int start)
{
    int n = 0;
    while (name.indexOfChar(u'X', start + n) == start + n)
        ++n;
    return n;
}

GString digits(int value, int width)
{
    GString text(static_cast<std::int32_t>(value));
    while (text.bytes().length() < width)
        text = GString("0") + text;
    return text;
}

bool createCandidate(GPathName& candidate, bool file, const GFileTypeRecord* type, bool setExtension)
{
    if (!file)
        return PWin32FileUtils::createFolder(candidate, true);
    if (setExtension && type)
        candidate.setExtension(type->extension());
    return PWin32FileUtils::createFile(candidate, true);
}

void makeUniqueName(const GPathName& nameTemplate, bool file, GPathName& created, const GFileTypeRecord* type,
                    bool setExtension)
{
    GFileUtils::requireAbsolute(nameTemplate);
    GPathName parent;
    nameTemplate.getParent(parent);
    if (!PWin32FileUtils::folderExists(parent))
        PWin32FileUtils::createFolder(parent, false);

    GString name;
    nameTemplate.getName(name);
    name.makeUnicode();
    const int start = digitRunStart(name, file, nameTemplate);
    const int width = runLength(name, start);
    int limit = 1;
    for (int i = 0; i < width && i < kMostCountingDigits; ++i)
        limit *= 10;

    int& counter = file ? g_fileCounter : g_folderCounter;
    if (counter < 0) {
        std::srand(static_cast<unsigned>(std::clock()));
        counter = std::rand() % limit;
    }
    if (counter >= limit)
        counter = 0;

    for (int attempt = 0; attempt < limit; ++attempt) {
        GString candidateName = name;
        candidateName.remove(start, width);
        candidateName.insert(start, digits(counter, width));
        GPathName candidate = parent;
        candidate.appendText(candidateName);
        counter = counter + 1 >= limit ? 0 : counter + 1;
        if (createCandidate(candidate, file, type, setExtension)) {
            created = candidate;
            return;
        }
    }
    created.clear();
    throw GSimpleException(kUniqueNameExhausted);
}

} // namespace

namespace GFileUtils {

void makeUniqueFileName(const GPathName& nameTemplate, GPathName& created, const GFileTypeRecord* type,
                        bool setExtension)
{
    makeUniqueName(nameTemplate, true, created, type, setExtension);
}

void makeUniqueFolderName(const GPathName& nameTemplate, GPathName& created)
{
    makeUniqueName(nameTemplate, false, created, nullptr, false);
}

} // namespace GFileUtils
