#pragma once

#include <QMap>
#include <QString>

namespace GuiLib {

struct EditorCall;

// The file chooser (its key may carry a file filter, read by QVCore::fileChooserFilter; without one
// it offers all files) and the folder chooser. Each opens at the last path chosen for the context
// and property, kept in the user settings under
//   "Editors/<context>_<tag>_Description_LastPath"
// ("GenericFilePath" or "GenericFolderPath" for an empty context), and else at the default
// location of that name, when it is an absolute path of an existing folder here, else at the
// documents folder (the applications folder for files of the context "Application"). A chosen
// file that is a link gives the file it points to. No answer cancels and stores nothing. For a
// secret the chooser opens as for no value, keeps no path (UntracedChoosing, held by the dispatch)
// and answers as a dialog does (EditorCall::acceptedAnswer): Choose on the place it opened at,
// what it gives untouched, keeps the secret.
QString chooseFile(const EditorCall& call, const QMap<QString, QString>& defaultLocations);
QString chooseFolder(const EditorCall& call, const QMap<QString, QString>& defaultLocations);

} // namespace GuiLib
