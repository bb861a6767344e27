/*
 * Stores a path as one '/'-separated string and parses it afresh, as UTF-16 units, for each
 * question. rootLength() and lastComponentStart() find the root and the last component, and the
 * name, parent and extension methods build on them. Text from the constructors, setPathString()
 * and appendText() is normalized, while assignPathString() stores it as given. Windows and colon
 * forms appear only in the converters. The file system is never asked, so "x/.." is dropped even
 * where x is a link.
 */
#include "Foundation/Files/GPathName.h"

#include "Foundation/Core/GStringUtils.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/GUnicodeUnits.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"

#include <string>
#include <vector>

namespace {

using Text = std::u16string;

constexpr std::uint32_t kPathNotRelative = 40066;

Text textOf(const GString& string)
{
    GBuffer units;
    string.convertTo(units, GUnicodeEncoding::instance());
    return Text(GUnicodeUnits::units(units), static_cast<std::size_t>(GUnicodeUnits::count(units)));
}

// The result is UTF-8 whatever encoding the path had before.
GString stringOf(const Text& text)
{
    GBuffer units;
    GUnicodeUnits::assign(units, text.data(), static_cast<int>(text.size()));
    const GString unicode(units, GUnicodeEncoding::instance());
    GBuffer utf8;
    unicode.convertTo(utf8, GUTF8Encoding::instance());
    return GString(utf8, GUTF8Encoding::instance());
}

bool startsWith(const Text& text, const char16_t* prefix)
{
    return text.compare(0, std::char_traits<char16_t>::length(prefix), prefix) == 0;
}

bool endsWith(const Text& text, char16_t unit)
{
    return !text.empty() && text.back() == unit;
}

// Keeps empty pieces and gives at least one, so join() with the same separator restores the text:
// "a//b" gives "a", "", "b".
std::vector<Text> split(const Text& text, char16_t separator)
{
    std::vector<Text> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(separator, start);
        pieces.push_back(text.substr(start, found == Text::npos ? Text::npos : found - start));
        if (found == Text::npos)
            return pieces;
        start = found + 1;
    }
}

Text join(const std::vector<Text>& pieces, char16_t separator)
{
    Text joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += pieces[i];
    }
    return joined;
}

void replaceAll(Text& text, char16_t from, char16_t to)
{
    for (char16_t& unit : text) {
        if (unit == from)
            unit = to;
    }
}

// Drive ("X:"), server ("//server") or volume ("Disk:") prefix.
std::size_t rootPrefixLength(const Text& path)
{
    // The drive test accepts whatever unit stands before the colon. The volume form counts only
    // when the colon ends the whole path: "Disk:" gives 5, "Disk:/a" gives 0.
    if (path.size() >= 2 && path[1] == u':')
        return 2;
    if (startsWith(path, u"//")) {
        const std::size_t slash = path.find(u'/', 2);
        return slash == Text::npos ? path.size() : slash;
    }
    if (endsWith(path, u':'))
        return path.size();
    return 0;
}

// Gives 1 when a '/' belongs to the root, as in "/usr", "C:/a" and "//server/a", and 0 for "C:a"
// and "Disk:".
std::size_t rootSlashLength(const Text& path)
{
    if (path.size() <= 2)
        return !path.empty() && path[0] == u'/' ? 1 : 0;
    const std::size_t prefix = rootPrefixLength(path);
    if (prefix == 0)
        return path[0] == u'/' && path[1] != u'/' ? 1 : 0;
    const bool driveOrServer = path[1] == u':' || startsWith(path, u"//");
    return driveOrServer && prefix < path.size() && path[prefix] == u'/' ? 1 : 0;
}

std::size_t rootLength(const Text& path)
{
    // The clamp matters for "//": prefix 2 plus slash 1 would exceed its 2 units.
    return std::min(path.size(), rootPrefixLength(path) + rootSlashLength(path));
}

// Where the last component starts; npos when there is none.
std::size_t lastComponentStart(const Text& path)
{
    if (path.empty() || endsWith(path, u'/'))
        return Text::npos;
    if (startsWith(path, u"//") && path.find(u'/', 2) == Text::npos)
        return Text::npos;
    // A colon separates only when there is no '/': "C:a" gives 2, but in "/x/b:c" the name is
    // "b:c".
    std::size_t separator = path.rfind(u'/');
    if (separator == Text::npos)
        separator = path.rfind(u':');
    return separator == Text::npos ? 0 : separator + 1;
}

// Removes "." components, "x/.." pairs and a trailing '/'; false when nothing changed.
bool normalizeText(Text& path)
{
    if (path.empty())
        return false;
    const std::size_t root = rootLength(path);
    std::vector<Text> parts = split(path.substr(root), u'/');
    bool changed = false;
    for (std::size_t i = 0; i < parts.size();) {
        // Needs a real component before "..", so "../../a" stays unchanged. In "C:/a/../b" the
        // root takes 3 units, "a" and ".." are erased, and i steps back to the piece now in their
        // place, leaving "C:/b".
        if (i > 0 && parts[i] == u".." && parts[i - 1] != u".." && !parts[i - 1].empty()) {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i - 1), parts.begin() + static_cast<std::ptrdiff_t>(i + 1));
            --i;
            changed = true;
        } else if (parts[i] == u".") {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        } else {
            ++i;
        }
    }
    // An empty last piece is a trailing '/': "/a/" becomes "/a". The root "/" leaves a single
    // empty piece and is kept.
    if (parts.size() >= 2 && parts.back().empty() && !(parts.size() == 2 && parts.front().empty())) {
        parts.pop_back();
        changed = true;
    }
    if (changed)
        path = path.substr(0, root) + join(parts, u'/');
    return changed;
}

} // namespace

GPathName::GPathName(const GString& path)
    : m_path(path)
{
    normalize();
}

GPathName::GPathName(const char* path)
    : m_path(path)
{
    normalize();
}

void GPathName::normalize()
{
    if (m_path.isEmpty())
        return;
    Text path = textOf(m_path);
    // An unchanged path is not written back, so it keeps its own encoding.
    if (normalizeText(path))
        m_path = stringOf(path);
}

void GPathName::setPathString(const GString& path)
{
    assignPathString(path);
    normalize();
}

void GPathName::assignPathString(const GString& path)
{
    m_path = path;
}

void GPathName::setPlatformPath(const GString& platformPath)
{
    GString path;
    fromPlatformString(platformPath, path);
    setPathString(path);
}

void GPathName::clear()
{
    m_path.clear();
}

bool GPathName::isAbsolute() const
{
    const Text path = textOf(m_path);
#ifndef _WIN32
    // Away from Windows one leading '/' is enough; on Windows "/a" counts as relative.
    if (startsWith(path, u"/"))
        return true;
#endif
    return path.size() >= 2 && (path[1] == u':' || startsWith(path, u"//") || endsWith(path, u':'));
}

void GPathName::getPlatformPath(GString& platformPath) const
{
    toPlatformString(m_path, platformPath);
}

void GPathName::getWin32Path(GString& win32Path) const
{
    GString windows;
    toWindowsString(m_path, windows);
    Text path = textOf(windows);
    // From 247 units on, the path takes Windows' extended-length prefix: \\server\share becomes
    // \\?\UNC\server\share, with substr(1) keeping one of the two backslashes. Windows does not
    // convert '/' in such paths, so toWindowsString() has to run first.
    if (path.size() >= 247)
        path = startsWith(path, u"\\\\") ? u"\\\\?\\UNC" + path.substr(1) : u"\\\\?\\" + path;
    win32Path = stringOf(path);
}

void GPathName::getName(GString& name) const
{
    const Text path = textOf(m_path);
    const std::size_t start = lastComponentStart(path);
    name = stringOf(start == Text::npos ? Text() : path.substr(start));
}

void GPathName::getBaseName(GString& baseName) const
{
    GString name;
    getName(name);
    const Text text = textOf(name);
    const std::size_t dot = text.rfind(u'.');
    // The last dot splits the name unless it is the first unit: "a.tar.gz" gives "a.tar",
    // ".profile" stays whole.
    baseName = dot == Text::npos || dot == 0 ? name : stringOf(text.substr(0, dot));
}

void GPathName::getExtension(GString& extension) const
{
    GString name;
    getName(name);
    const Text text = textOf(name);
    const std::size_t dot = text.rfind(u'.');
    // A dot at either end gives no extension, as in ".profile" and "a.".
    const bool hasExtension = dot != Text::npos && dot != 0 && dot + 1 != text.size();
    extension = stringOf(hasExtension ? text.substr(dot + 1) : Text());
}

void GPathName::getRoot(GPathName& root) const
{
    const Text path = textOf(m_path);
    root = GPathName(stringOf(path.substr(0, rootLength(path))));
}

void GPathName::getParent(GPathName& parent) const
{
    const Text path = textOf(m_path);
    const std::size_t start = lastComponentStart(path);
    // Without a last component the path is its own parent, as for "/", so a loop that climbs must
    // stop once the parent no longer changes.
    if (start == Text::npos) {
        parent = *this;
        return;
    }
    std::size_t keep = 0;
    // The separator is dropped unless it belongs to the root: "/a/b" gives "/a", "/a" gives "/",
    // and "C:/a" keeps 3 units, "C:/". A bare "a" has start 0 and an empty parent.
    if (start == 1)
        keep = 1;
    else if (start > 1)
        keep = start == rootLength(path) ? start : start - 1;
    parent = GPathName(stringOf(path.substr(0, keep)));
}

bool GPathName::isEqual(const GPathName& other) const
{
    // Ignores case on every platform, and the operators == and != follow it.
    return GStringUtils::equalsIgnoreCase(m_path, other.m_path);
}

void GPathName::append(const GPathName& relative)
{
    // Checked before anything changes, so a refused append leaves the path as it was. appendText()
    // makes no such check.
    if (relative.isAbsolute())
        throw GSimpleException(kPathNotRelative);
    appendText(relative.m_path);
}

void GPathName::appendText(const GString& text)
{
    if (text.isEmpty())
        return;
    if (m_path.isEmpty()) {
        setPathString(text);
        return;
    }
    Text path = textOf(m_path);
    // The '/' is added only when missing. The joined text is normalized again, so adding ".." to
    // "/a/b" gives "/a".
    if (!endsWith(path, u'/'))
        path += u'/';
    setPathString(stringOf(path + textOf(text)));
}

void GPathName::setName(const GString& name)
{
    GString converted;
    fromPlatformString(name, converted);
    const Text path = textOf(m_path);
    const std::size_t start = lastComponentStart(path);
    if (start == Text::npos) {
        appendText(converted);
        return;
    }
    // The slash before the old name is cut because appendText() puts it back; in "/a" it is the
    // root and has to stay.
    const Text remaining = path.substr(0, start >= 2 ? start - 1 : start);
    if (remaining.empty()) {
        assignPathString(converted);
        return;
    }
    m_path = stringOf(remaining);
    appendText(converted);
}

void GPathName::setExtension(const GString& extension)
{
    GString name;
    getName(name);
    Text text = textOf(name);
    if (text.empty())
        return;
    const std::size_t dot = text.rfind(u'.');
    const bool hasDot = dot != Text::npos && dot > 0;
    // The extension is expected without its dot: "a.", "a" and "a.txt" with "pdf" all become
    // "a.pdf", while ".profile" becomes ".profile.pdf".
    if (hasDot && dot + 1 == text.size()) {
        text += textOf(extension);
    } else {
        if (hasDot)
            text.resize(dot);
        text += u'.';
        text += textOf(extension);
    }
    setName(stringOf(text));
}

void GPathName::toPlatformString(const GString& path, GString& platform)
{
#ifdef _WIN32
    toWindowsString(path, platform);
#else
    // An empty path goes out as "."; normalize() turns "." back into an empty one.
    platform = path.isEmpty() ? GString(".") : path;
#endif
}

void GPathName::fromPlatformString(const GString& platform, GString& path)
{
#ifdef _WIN32
    fromWindowsString(platform, path);
#else
    path = platform;
#endif
}

void GPathName::toWindowsString(const GString& path, GString& windows)
{
    if (path.isEmpty()) {
        windows = GString(".");
        return;
    }
    Text text = textOf(path);
    replaceAll(text, u'/', u'\\');
    windows = stringOf(text);
}

void GPathName::fromWindowsString(const GString& windows, GString& path)
{
    Text text = textOf(windows);
    // Takes the extended-length prefix off before the backslashes change. substr(8) also skips
    // "UNC\", so \\?\UNC\server\a becomes //server/a.
    if (startsWith(text, u"\\\\?\\"))
        text = startsWith(text.substr(4), u"UNC\\") ? u"\\\\" + text.substr(8) : text.substr(4);
    replaceAll(text, u'\\', u'/');
    path = stringOf(text);
}

void GPathName::toColonString(const GString& path, GString& colon)
{
    const Text text = textOf(path);
    if (text.empty()) {
        colon = GString();
        return;
    }
    std::vector<Text> parts = split(text, u'/');
    std::size_t first = 0;
    if (parts.front().empty()) {
        Text volume = u"/";
        // "/Volumes/Disk/a" becomes "/Volumes/Disk:a"; other absolute paths get the volume "/", so
        // "/a" becomes "/:a".
        if (parts.size() >= 3 && parts[1] == u"Volumes") {
            volume = u"/Volumes/" + parts[2];
            parts.erase(parts.begin() + 1, parts.begin() + 3);
        }
        parts.front() = volume;
        if (parts.size() == 1)
            parts.push_back(Text());
        first = 1;
    } else if (parts.size() > 1 || parts.front() == u"..") {
        // The empty first piece yields the leading colon that marks a relative path: "a/b" becomes
        // ":a:b". A single name stays bare.
        parts.insert(parts.begin(), Text());
    }
    // An empty piece stands for the parent folder. A final ".." needs one more colon because
    // fromColonString() drops the last empty piece: "a/.." becomes ":a::".
    if (parts.back() == u"..")
        parts.push_back(Text());
    // Inside names ':' and '/' swap, each being the other form's separator. Starting at first
    // spares the volume, whose slashes are real.
    for (std::size_t i = first; i < parts.size(); ++i) {
        if (parts[i] == u"..")
            parts[i].clear();
        else
            replaceAll(parts[i], u':', u'/');
    }
    colon = stringOf(join(parts, u':'));
}

void GPathName::fromColonString(const GString& colon, GString& path)
{
    const Text text = textOf(colon);
    if (text.empty()) {
        path = GString();
        return;
    }
    std::vector<Text> parts = split(text, u':');
    Text volume;
    bool hasVolume = false;
    // The empty piece before a leading colon only marks a relative path, so it goes before the
    // rest is read: "::a" becomes "../a".
    if (parts.front().empty()) {
        parts.erase(parts.begin());
    } else if (parts.size() > 1) {
        volume = parts.front();
        hasVolume = true;
        parts.erase(parts.begin());
    }
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    for (Text& part : parts) {
        if (part.empty())
            part = u"..";
        else
            replaceAll(part, u'/', u':');
    }
    Text result = join(parts, u'/');
    // The volume "/" already ends in a slash, so "/:a" becomes "/a" and not "//a", which would
    // read as a server.
    if (hasVolume)
        result = volume + (endsWith(volume, u'/') ? Text() : Text(u"/")) + result;
    path = stringOf(result);
}

void GPathName::normalizedString(const GString& path, GString& normalized)
{
    normalized = GPathName(path).pathString();
}

bool operator==(const GPathName& a, const GPathName& b)
{
    return a.isEqual(b);
}

bool operator!=(const GPathName& a, const GPathName& b)
{
    return !a.isEqual(b);
}

GPathName operator+(const GPathName& a, const GPathName& b)
{
    GPathName sum(a);
    // Raises 40066 when b is absolute.
    sum.append(b);
    return sum;
}
