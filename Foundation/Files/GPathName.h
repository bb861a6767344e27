#pragma once

#include "Foundation/Core/GString.h"

// A file or folder path. The internal form uses '/' as separator on every platform; the platform
// form is made at the edges. Paths compare without regard to case; whether two paths name the same
// file is for the file layer to decide.
class GPathName
{
public:
    GPathName() = default;
    // The text is taken as internal form (backslashes stay) and normalised.
    GPathName(const GString& path);
    // An ASCII text.
    GPathName(const char* path);

    void setPathString(const GString& path);
    // Assigns without normalising.
    void assignPathString(const GString& path);
    const GString& pathString() const { return m_path; }
    void setPlatformPath(const GString& platformPath);
    void clear();

    bool isEmpty() const { return m_path.isEmpty(); }
    // A drive ("X:"), server ("//server") or volume ("Disk:") path; on POSIX also a path starting
    // with '/'.
    bool isAbsolute() const;
    bool isRelative() const { return !isAbsolute(); }

    // The form the operating system's file calls take: '\' separators on Windows, the internal form
    // elsewhere; "." for the empty path.
    void getPlatformPath(GString& platformPath) const;
    // The Windows form for Win32 calls, with the long-path prefix from 247 characters on.
    void getWin32Path(GString& win32Path) const;
    // The last component; empty when there is none.
    void getName(GString& name) const;
    void getBaseName(GString& baseName) const;
    void getExtension(GString& extension) const;
    void getRoot(GPathName& root) const;
    void getParent(GPathName& parent) const;
    bool isEqual(const GPathName& other) const;

    // Raises GSimpleException 40066 when the added path is absolute.
    void append(const GPathName& relative);
    // Joins with '/' without checking relativity.
    void appendText(const GString& text);
    void setName(const GString& name);
    void setExtension(const GString& extension);

    // Conversions between the internal form and the other forms.
    static void toPlatformString(const GString& path, GString& platform);
    static void fromPlatformString(const GString& platform, GString& path);
    static void toWindowsString(const GString& path, GString& windows);
    // Removes a long-path prefix ("\\?\", "\\?\UNC\") and turns '\' into '/'.
    static void fromWindowsString(const GString& windows, GString& path);
    // Mac colon form: "/Volumes/Disk/a" is "/Volumes/Disk:a", "a/b" is ":a:b", ".." an empty part.
    static void toColonString(const GString& path, GString& colon);
    static void fromColonString(const GString& colon, GString& path);
    static void normalizedString(const GString& path, GString& normalized);

private:
    void normalize();

    GString m_path;
};

bool operator==(const GPathName& a, const GPathName& b);
bool operator!=(const GPathName& a, const GPathName& b);
// Raises GSimpleException 40066 when the right path is absolute.
GPathName operator+(const GPathName& a, const GPathName& b);
