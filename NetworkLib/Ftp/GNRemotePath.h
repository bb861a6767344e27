#pragma once

#include "Foundation/Core/GBuffer.h"

// Remote paths: byte strings with '/' as the only separator.
namespace GNRemotePath {

// One trailing '/' is ignored; the text before the last '/' before it, or up to and including that
// '/' when it is the first character or when keepSeparator is set; empty when there is no '/'.
// For /a/b: /a (kept: /a/); for /a: /.
GBuffer parent(const GBuffer& path, bool keepSeparator);
// One trailing '/' is ignored; the text after the last '/' before it (b for /a/b/); the whole path
// when there is no '/'.
GBuffer lastComponent(const GBuffer& path);
// The relative path alone when it begins with '/' or the base is empty; the base when the relative
// path is empty; else base and relative path with one '/' between them.
GBuffer join(const GBuffer& base, const GBuffer& relative);
// Always absolute: empty parts and "." dropped, ".." drops the part before it (if any); a/./b/../c
// gives /a/c, an empty path /.
GBuffer normalise(const GBuffer& path);
// normalise(join(currentFolder, path)).
GBuffer resolve(const GBuffer& currentFolder, const GBuffer& path);
// A name listings never show: ".", ".." and the "._" companions some clients keep beside a file.
bool isHiddenName(const GBuffer& name);
// The companion of a path: its parent (separator kept) and "._" + its last component (a/b.txt:
// a/._b.txt).
GBuffer companion(const GBuffer& path);
// A path goes into protocol commands: one with CR, LF or NUL is refused with GNException 10111037
// "Invalid file name specified" before anything is sent.
void requireCommandSafe(const GBuffer& path);

} // namespace GNRemotePath
