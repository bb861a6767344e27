/*
 * Takes remote paths apart, joins them and cleans them up as plain byte strings, without asking a
 * server or keeping state. Splitting ignores one trailing '/', so a/b and a/b/ have the same
 * parent and last component. Joining leaves "." and ".." in place; resolving joins first and then
 * normalises.
 */
#include "NetworkLib/Ftp/GNRemotePath.h"

#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"

#include <vector>

namespace {

// The length without one trailing '/'.
int withoutTrailingSlash(const GBuffer& path)
{
    const int n = path.length();
    return n > 0 && path.constData()[n - 1] == '/' ? n - 1 : n;
}

} // namespace

namespace GNRemotePath {

GBuffer parent(const GBuffer& path, bool keepSeparator)
{
    const int end = withoutTrailingSlash(path);
    if (end == 0)
        return GBuffer();
    // The search starts before the ignored '/': for /a/b/ end is 4, the search from 3 finds the
    // '/' at 2, and the result is /a.
    const int slash = path.lastIndexOf('/', end - 1);
    if (slash < 0)
        return GBuffer();
    if (slash == 0 || keepSeparator)
        return path.mid(0, slash + 1);
    return path.mid(0, slash);
}

GBuffer lastComponent(const GBuffer& path)
{
    const int end = withoutTrailingSlash(path);
    if (end == 0)
        return path.mid(0, end);
    const int slash = path.lastIndexOf('/', end - 1);
    if (slash < 0)
        return path;
    return path.mid(slash + 1, end - slash - 1);
}

GBuffer join(const GBuffer& base, const GBuffer& relative)
{
    if (base.isEmpty() || (!relative.isEmpty() && relative.constData()[0] == '/'))
        return relative;
    if (relative.isEmpty())
        return base;
    GBuffer joined(base);
    if (base.constData()[base.length() - 1] != '/')
        joined.appendByte('/');
    joined += relative;
    return joined;
}

GBuffer normalise(const GBuffer& path)
{
    std::vector<GBuffer> parts;
    const char* bytes = path.constData();
    const int n = path.length();
    int start = 0;
    // Going on to start == n turns an empty path or a trailing '/' into one empty part, which is
    // dropped; bytes[n] is not read, since its count is 0.
    while (start <= n) {
        int end = start;
        while (end < n && bytes[end] != '/')
            ++end;
        const int count = end - start;
        if (count == 1 && bytes[start] == '.') {
            // the current folder
        } else if (count == 2 && bytes[start] == '.' && bytes[start + 1] == '.') {
            if (!parts.empty())
                parts.pop_back();
        } else if (count > 0) {
            parts.push_back(path.mid(start, count));
        }
        start = end + 1;
    }
    GBuffer result;
    if (parts.empty())
        result.appendByte('/');
    for (const GBuffer& part : parts) {
        result.appendByte('/');
        result += part;
    }
    return result;
}

GBuffer resolve(const GBuffer& currentFolder, const GBuffer& path)
{
    return normalise(join(currentFolder, path));
}

bool isHiddenName(const GBuffer& name)
{
    // Read in place: every line of a listing asks.
    const int length = name.length();
    const char* bytes = name.constData();
    if (length == 0 || bytes[0] != '.')
        return false;
    // The length is tested before bytes[1] is read, so a lone "." is not read past its end.
    return length == 1 || (length == 2 && bytes[1] == '.') || bytes[1] == '_';
}

GBuffer companion(const GBuffer& path)
{
    GBuffer result = parent(path, true);
    result += GBuffer("._");
    result += lastComponent(path);
    return result;
}

void requireCommandSafe(const GBuffer& path)
{
    // Passed with its size, so that NUL is one of the three bytes searched for and not the end of
    // the set.
    static const char kBreaks[] = {'\r', '\n', '\0'};
    if (path.indexOfAny(kBreaks, int(sizeof kBreaks), 0) >= 0)
        throw GNException(GNMessages::InvalidFileName);
}

} // namespace GNRemotePath
