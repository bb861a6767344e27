#pragma once

#include <QString>

class QFileInfo;
class QUrl;
class QWidget;

// Opening documents and links with the program the desktop has registered for them, through the
// current ShellOpener. Both return at once; openFileWithShell tells whether a program took the
// file. Neither ever starts a program that arrived as a document: such a file or link is
// refused with one warning in the debug output (see ProgramFiles.h). Main thread only.

// Opens an existing local file or folder by its canonical native path; a missing one opens nothing.
// False when nothing opened it (missing, refused, or no program for it).
bool openFileWithShell(QWidget* parent, const QFileInfo& file);

// Opens an http, https or mailto link, or a file link. A file link that names an existing file or
// folder opens it by its native path; otherwise the link's text is handed on unchanged. An empty
// link opens nothing; links of other schemes are refused. False when nothing opened it.
bool openUrlWithShell(QWidget* parent, const QUrl& link);

// As the two above, for what the user asked to open: when nothing opens it, a warning box (a child
// of `parent`'s window) tells the user so and names what was to be opened. False then.
bool openFileOrTell(QWidget* parent, const QFileInfo& file);
bool openUrlOrTell(QWidget* parent, const QUrl& link);

// The warning box of the two above, for callers that found nothing to open themselves.
void tellNotOpened(QWidget* parent, const QString& text);

// Why openFileWithShell opened nothing for the file: it is not there, it would run as a program, or
// no program on this computer took it.
enum class NotOpened { Missing, WouldRunAsProgram, NoProgram };
NotOpened whyNotOpened(const QFileInfo& file);
// The kind of document the file is, as users read it: the desktop's name for its type ("PDF
// document"), else its suffix (".xyz file"), else "unknown type".
QString documentKind(const QFileInfo& file);
