/*
 * Finds a file type's description in two steps: the extension's class key names a class, and that
 * class's own key holds the description.
 */
#include "Foundation/Platform/PWinFileTypeImp.h"

#include "Foundation/Platform/GRegistryKey.h"

namespace {

constexpr int kMaxValueBytes = 100;

// The default value of a class key, which must be a string.
bool defaultValueOf(const GString& keyName, GString& value)
{
    GRegistryKey key;
    key.open(GRegistryKey::ClassesRoot, keyName, GRegistryKey::KeyRead);
    std::uint32_t type = 0;
    // Read into a local first, so the caller's string changes only when both the read and the type
    // check succeed.
    GString text;
    if (!key.readString(GString(), text, kMaxValueBytes, type) || type != GRegistryKey::StringValue)
        return false;
    value = text;
    return true;
}

} // namespace

bool PWinFileTypeImp::descriptionOfExtension(const GString& extension, GString& description)
{
    GString className;
    // The extension is expected without its dot: "txt" looks up the key ".txt".
    if (!defaultValueOf(GString(".") + extension, className))
        return false;
    return defaultValueOf(className, description);
}
