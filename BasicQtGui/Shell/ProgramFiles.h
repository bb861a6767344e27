#pragma once

class QFileInfo;

// Whether a document handed to the shell would run as a program instead of being opened by one.
// Folders never do. A file that does not exist is judged by its name alone.

// POSIX: a regular file with an execute bit (owner, group or other), or a ".desktop" launcher.
bool isProgramFileOnPosix(const QFileInfo& file);
// Windows: a file whose suffix the shell runs (".exe", ".bat", ".cmd", ".com", ".scr", ".ps1",
// ".vbs", ".js", ".msi", ".lnk"; any case).
bool isProgramFileOnWindows(const QFileInfo& file);
// This platform's rule.
bool isProgramFile(const QFileInfo& file);
