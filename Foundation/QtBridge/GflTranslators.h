#pragma once

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QStringList>

// Translations live in a tree of language folders ("enUS", "deDE", ...) under a translations root,
// each with its Qt translation files in "Strings" and optional documentation in "Docs". A language is
// known by the name its own file "Common_<code>.qm" gives it. Main thread only.

// Sets the translations root and the documentation folders, then installs a translator for every
// file of the language's Strings folder matching "qt_*.qm" or one of the patterns, in name order (a
// later file wins over an earlier one). A start language (a folder code) that names an existing
// language folder takes precedence over the language name. languageInEffect receives the name of the
// language that is in effect.
void gflInstallTranslators(const QString& applicationName, const QString& majorVersion,
                           const QString& languageName, const QStringList& patterns,
                           bool customisedBranding, const QString& startLanguage,
                           QString& languageInEffect);

// The translations root gflInstallTranslators set, as an absolute path; empty before it ran.
QString gflTranslationsRoot();

// The folder code of the language the interface shows: the one whose Strings folder gave at least
// one translation file gflInstallTranslators loaded; "enUS" (the built-in texts) when none did.
QString gflShownLanguageFolder();

// The locale that writes dates, sizes and numbers as the interface's language does: that of the
// folder the interface's translations came from ("frFR" writes French), American English (the
// language of the built-in texts) when none did; never the process's locale. Every date and size
// text the interface shows is written with it. Set before other threads start, read from any.
QLocale gflInterfaceLocale();

// A date and time as gflInterfaceLocale writes it in short ("16/12/2026 05:33" in French): the dates
// of jobs, log messages and lists.
QString gflShortDateTimeText(const QDateTime& dateTime);

// The distinct names of all language folders; "English" is always among them.
QStringList gflAvailableLanguages();

// The codes of all language folders (sub-folders of the root that have a "Strings" folder).
QStringList gflAvailableLanguageFolders();

// The code of the first language folder whose language file names exactly that language; "enUS"
// when none does.
QString gflLanguageFolder(const QString& languageName);

// The name that a "Common*.qm" file of that folder gives; "English" when none does.
QString gflLanguageName(const QString& folderCode);

// The Strings folder of a language folder code.
QDir gflStringsFolder(const QString& folderCode);

// The file of that name in the documentation folder of the language in effect when it exists there,
// else the one in the fallback documentation folder (which need not exist).
QFileInfo gflFindDocFile(const QString& fileName);

// The folders gflFindDocFile looks in, in its order, each once (absolute paths; none before
// gflInstallTranslators ran).
QStringList gflDocumentationFolders();
