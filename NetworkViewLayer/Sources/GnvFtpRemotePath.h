#pragma once

#include <QString>
#include <QStringList>

// The remote path the browser stores: folder names as the server's bytes, one character per byte,
// joined with '/'. "//..." is absolute (the root alone is "//"); any other path is relative to the
// log-on folder and begins with one '/' ("/" alone is that folder). Its last name is the folder
// that was selected. Texts only: no network.
namespace GnvFtpRemotePath {

// The names to walk through after logging on, and the name to select at the end: the last name,
// unless it is "..". Empty parts are left out.
QStringList namesToVisit(const QString& storedPath, QString& nameToSelect);

// The path of the folder shown: in root mode '/' followed by the current folder; otherwise the
// names entered since logging on, with each name followed by ".." cancelled out, behind one '/'.
// `decoded` shows each name decoded (gflDecodeText of its bytes) instead of as stored.
QString folderPath(bool rootMode, const QString& currentFolder, const QStringList& pathNames, bool decoded);

// The folder path with the selected folder's name added (nothing for an empty name or "..").
QString withSelection(const QString& folderPath, bool rootMode, const QString& selectedName);

// A stored name (one character per byte) as shown.
QString shownName(const QString& storedName);

} // namespace GnvFtpRemotePath
