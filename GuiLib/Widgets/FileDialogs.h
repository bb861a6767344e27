#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

namespace GuiLib {

// What a file or folder chooser is asked.
struct FileDialogRequest
{
    QWidget* parent = nullptr;
    QString caption;
    // The folder (or, for a file, the path) the chooser starts at.
    QString start;
    // Name filters separated by ";;" ("Metadata files (*.xml)"); folder choosers have none.
    QString filter;
    QFileDialog::Options options;
};

// The file and folder choosers of the libraries' dialogs. Every chooser a dialog opens goes
// through the current FileDialogs, so tests install one that answers from a script and no test
// ever waits on a real chooser. Each operation returns the chosen path, or an empty text when the
// user cancelled. The system's FileDialogs shows Qt's choosers (QFileDialog's static functions).
// Main thread only.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // An existing file.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    // An existing folder; the request's filter is not used.
    virtual QString openFolder(const FileDialogRequest& request) = 0;
    // A file to write, existing or not.
    virtual QString saveFile(const FileDialogRequest& request) = 0;

    // The installed choosers, else the system's.
    static FileDialogs& current();
    // Installs `dialogs` (not owned; null puts the system's back) and returns the one installed
    // before (null for the system's).
    static FileDialogs* install(FileDialogs* dialogs);
};

// Qt's choosers.
FileDialogs& systemFileDialogs();

} // namespace GuiLib
