#pragma once

#include "Kitwrangler/Packs/PackInfo.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace Korvane {

class Pack;
class UnzipThread;

// Installs one pack (the unzip worker extracts it below the common application-data folder while
// the dialog shows the progress and answers each extraction error through PackInstallErrorDialog)
// or removes one installed pack by its file list. Used once per pack; silent mode does not hide it.
// Both are journalled runs (InstallJournal): while another run changes the common folder the dialog
// says that it waits (and logs it), for kLongestRunWaitMs at most.
//
// While the worker runs, Esc and the window's close button are ignored: the dialog closes itself
// when the worker is done, so every extraction error can still be answered.
//
// Threads: main thread; the worker's signals arrive queued.
class PackInstallDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PackInstallDialog(QWidget* parent = nullptr);
    ~PackInstallDialog() override;

    // Installs the pack and returns once the worker has finished (nothing happens for a null pack, or
    // once the process was asked to end). True when the extraction completed (every entry written or
    // skipped); false when the pack was refused or the user aborted or reverted. The files of the
    // installed version of the same pack that the pack no longer lists are removed in the same run
    // when it completes (UnzipThread::ReplaceInstalled), else kept. When the process is asked to end
    // meanwhile, the run ends as Revert would.
    bool Install(Pack& pack);
    // Deletes the files of the installed pack that is the same pack, then its manifest and list,
    // and the folders that become empty (never the common folder itself), in one journalled run. Only
    // its own files go (OwnListedEntries): never what another installed pack's list names too, nor
    // another pack's store record, which a list an earlier version installed may name. The
    // files are kept aside until the manifest and list are, and the run commits then, so a removal
    // that is killed leaves, after the next start, the pack either whole or removed, as the store says.
    // Entries of the list that do not lie below "<common>/Korvane" are refused (see RemoveListedFile).
    // A removal is whole or undone: when a step fails (the run cannot start, the pack's file list is
    // there but does not read, a record of its journal or the mark that it finished cannot be
    // written, a file cannot be moved aside), what was moved aside is put back (what cannot be, the
    // next start puts back), the reason is logged and shown, and false is returned. True when the
    // pack is removed, or was not installed.
    bool Remove(const PackInfo& pack);

public slots:
    void InstallInit(int inNumFiles);
    void InstallProgress(int inIndex, const QString& inFileName);
    void InstallDone();
    void InstallError(const QString& inError);
    // The run waits for another: logged, and shown above the progress bar.
    void InstallWaiting(const QString& inMessage);

    void reject() override;

private:
    QLabel* m_waitLabel;
    QProgressBar* m_progress;
    QLabel* m_pathLabel;
    QLabel* m_itemLabel;
    UnzipThread* m_worker = nullptr;
};

} // namespace Korvane
