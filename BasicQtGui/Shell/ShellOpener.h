#pragma once

#include <QString>

class QWidget;

// Hands a document or a link to the desktop, so that the program registered for it opens it.
// Returns at once, telling only whether the desktop took it. The opener is process-wide and replaceable: tests install
// one that records what it is given, so no test ever starts a program. Main thread only.
class ShellOpener
{
public:
    virtual ~ShellOpener() = default;

    // `target` is a local file's or folder's native path (absolute) or a link's full text, as the
    // Windows shell takes them; `parent` (may be null) is the window the program is opened for.
    // False when the desktop has no program for it or could not start one.
    virtual bool open(QWidget* parent, const QString& target) = 0;

    // The installed opener, else the system's.
    static ShellOpener& current();
    // Installs `opener` (not owned; null puts the system's back) and returns the one installed
    // before (null for the system's).
    static ShellOpener* install(ShellOpener* opener);
};

// The system's opener: the Windows shell's "open" verb, or the desktop's default program elsewhere.
ShellOpener& systemShellOpener();
