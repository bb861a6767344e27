#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

namespace GuiLib {

// The one way the libraries and the client ask the user for files and folders. Tests install a
// chooser that answers from a script, so no test ever waits on a real file dialog. Main thread only.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // Each answers what the user chose, or an empty result when the dialog was cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter, QFileDialog::Options options)
        = 0;
    virtual QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter, QFileDialog::Options options)
        = 0;
    virtual QString existingFolder(QWidget* parent, const QString& caption, const QString& folder,
        QFileDialog::Options options)
        = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
        const QString& filter, QFileDialog::Options options)
        = 0;

    // The chooser in use: the installed one, else Qt's file dialogs.
    static FileChooser& current();
    // Installs `chooser` (not owned; null restores Qt's dialogs) and returns the one it replaces.
    static FileChooser* install(FileChooser* chooser);
};

// While one lives (the editor dispatch holds one while a secret's dialog or chooser runs), the
// choosers leave no trace of the places they showed or gave: rememberChosenPath keeps nothing, and
// Qt's choosers use Qt's own dialog (a platform's dialog keeps lists of recent places of its own)
// and put back the history and last folder that dialog keeps in its settings file, and in memory
// for the next dialog, as they were before it opened. Nests. Main thread only.
class UntracedChoosing
{
public:
    UntracedChoosing();
    ~UntracedChoosing();
    UntracedChoosing(const UntracedChoosing&) = delete;
    UntracedChoosing& operator=(const UntracedChoosing&) = delete;

    static bool active();
};

// Keeps the path a chooser gave under the settings key of the host (IAppProxy), where the next
// chooser of its kind starts; nothing while choosing is untraced.
void rememberChosenPath(const QString& key, const QString& path);

// The name pattern that matches every file: "*". "*.*" leaves out the names without a dot
// ("README"), on every platform whose dialogs match the pattern as written (Qt's own dialog
// everywhere).
QString allFilesPattern();

// The filter under which a chooser offers every file: the translated "All files" and
// allFilesPattern ("All files (*)"). Every chooser that offers all files asks with it.
QString allFilesFilter();

// Shorthands over FileChooser::current(), with QFileDialog's argument order.
QString getOpenFileName(QWidget* parent, const QString& caption = QString(), const QString& folder = QString(),
    const QString& filter = QString(), QFileDialog::Options options = {});
QStringList getOpenFileNames(QWidget* parent, const QString& caption = QString(),
    const QString& folder = QString(), const QString& filter = QString(), QFileDialog::Options options = {});
QString getExistingDirectory(QWidget* parent, const QString& caption = QString(),
    const QString& folder = QString(), QFileDialog::Options options = QFileDialog::ShowDirsOnly);
QString getSaveFileName(QWidget* parent, const QString& caption = QString(), const QString& proposed = QString(),
    const QString& filter = QString(), QFileDialog::Options options = {});

} // namespace GuiLib
