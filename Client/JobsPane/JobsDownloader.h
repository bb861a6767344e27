#pragma once

#include "Client/JobsPane/LocalCopyStamp.h"
#include "Client/JobsPane/SaveThread.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace ClientLib09 {
class ServerAnswers;
}

namespace Client09 {

// What the downloader knows of one local copy of a job's file, or of its report.
struct DownloadEntry
{
    bool downloading = false;
    bool report = false;
    // The copy was fetched for viewing only: it is kept read-only.
    bool readOnly = false;
    // The entry holds a replacement the user chose (setReplacement), not a download.
    bool replacement = false;
    QString name;
    QString reportFileName;
    QString jobPath;
    QString reportPath;
    // Why the download could not be written on this computer, when it failed so.
    QString writeFailure;
    // The download was cut off on its way: the job is still on the server.
    bool cut = false;
    // What the copy was when it was recorded (downloaded, or chosen): its times and size, and those
    // of everything in a folder.
    LocalCopyStamp localStamp;

    const QString& path() const { return report ? reportPath : jobPath; }
    // The copy is no longer what was recorded: written, replaced by another file, or gone.
    bool changedSinceRecorded() const { return LocalCopyStamp::of(path()) != localStamp; }
    // What the copy holds is the job (or its report) as the server sent it, or the user's own work
    // on it: an edit, or a chosen replacement. A copy fetched for viewing, or a report, that changed
    // since is neither, and is fetched again.
    bool servesAsTheJob() const { return replacement || (!report && !readOnly) || !changedSinceRecorded(); }
};

// The process-wide downloader of jobs and reports (main thread). It asks the engine for downloads,
// keeps one entry per job and kind (file or report; a report never replaces a viewed or edited
// copy), opens finished copies with the shell and has them saved by its save thread to the place the
// user chose. The engine reports a finished download with a FinishDownloadJobEvent, named by
// transferName.
//
// Local copies lie in the engine's private download folder, one folder per download; only such
// folders are ever removed, never a replacement the user chose. A copy downloaded just to be saved
// goes once it is saved; a copy open for viewing or editing stays when it is saved as well, until
// the downloader ends (the client quits): then every copy it fetched goes, except one changed since
// it was fetched (the user's work, say an edit never sent). A copy opened for editing is marked as
// possibly the user's work, so that a later start, which removes what an ended client left in its
// temporary folder, keeps it too (BaseFileHandler::keepAfterEnd).
//
// A copy fetched for viewing, or a report, that no longer is what was downloaded (LocalCopyStamp: an
// editor saved over it, say) is not the job: viewing, editing or saving it fetches it again, and the
// changed copy is left where it is. A copy fetched for editing holds the user's edit, which View
// opens, Save Copy As saves and the processing dialog sends up as the job's replacement.
class JobsDownloader : public QObject
{
    Q_OBJECT

public:
    // Made on first use, without parent.
    static JobsDownloader* instance();
    // Deletes the downloader (after its save thread has finished); instance() makes a new one.
    static void destroyInstance();
    ~JobsDownloader() override;

    // The widget its file dialogs and warnings open over (the jobs pane, which sets itself); none
    // until set, and none once it is gone.
    void setWindow(QWidget* window);

    // Downloads the jobs (or their reports) to open them, read-only or writable; or, without open,
    // asks where to save them (a file for one job, a folder for several) and saves them there. A
    // download the temporary folder cannot keep (not writable, too little room for the sizes the
    // servers give) is told before anything is asked; what the place chosen cannot take (a missing or
    // read-only folder, a job folder onto a name in use) before anything is downloaded. A download
    // that fails here names the temporary folder.
    void download(const QList<JobInfo09>& jobs, bool open, bool report, bool readOnly);
    // Edit took the job's lock for the copy it opens next: when that copy cannot be fetched, the lock
    // is given back, and the warning says when it could not be. A copy that is fetched keeps it.
    void giveBackLockIfNotFetched(const JobInfo09& job);

    // The finished local copy of the job's file; null when there is none, its download still runs or
    // failed. Valid until the job's entries change.
    DownloadEntry* pendingDownload(const QString& jobId);
    // Records a file the user chose to replace the job's file with.
    void setReplacement(const JobInfo09& job, const QString& path);

    // Drops the jobs' local copies (file and report) and their entries.
    void releaseJobs(const QList<JobInfo09>& jobs);
    void releaseJob(const QString& jobId);

    // The engine's name for a job's download: the job id, with a mark for a report.
    static QString transferName(const QString& jobId, bool report);

public slots:
    // A download ended; an empty path means it failed, with why when it could not be written here,
    // or `cut` when it was cut off on its way.
    void downloadFinished(const QString& transfer, const QString& path, const QString& writeFailure = QString(),
        bool cut = false);
    void saveErrorMsg(const QList<Client09::SaveFailure>& failures);

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Key
    {
        QString id;
        bool report = false;
        bool operator<(const Key& other) const
        {
            return id != other.id ? id < other.id : report < other.report;
        }
        bool operator==(const Key& other) const { return id == other.id && report == other.report; }
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.id, key.report); }
    };
    struct SaveTarget
    {
        QString path;
        bool inFolder = false;
    };

    JobsDownloader();
    void openJob(const JobInfo09& job, bool report, bool readOnly);
    void saveJob(const JobInfo09& job, const QString& target, bool inFolder, bool report);
    // Tells why the temporary folder cannot keep the downloads the jobs need, when the disk says so
    // before they start; true then.
    bool refusesDownloads(const QList<JobInfo09>& jobs, bool report);
    // Tells why the target cannot be written, when that is known before the download; true then.
    bool refusesTarget(const QStringList& names, const QString& target, bool inFolder, bool jobIsFolder, bool report);
    void requestDownload(const JobInfo09& job, bool report, bool readOnly);
    bool hasFinishedCopy(const Key& key) const;
    void noteFinished(const Key& key, int delayMs);
    void processFinishedDownloads();
    void saveCopy(const Key& key, const DownloadEntry& entry);
    void openCopy(const DownloadEntry& entry);
    static QString notOpenedText(const DownloadEntry& entry);
    void releaseEntry(const Key& key);
    // Gives back the lock an edit took for the download of the key, if any; when the server keeps
    // it, the user is told (one warning for the answers that come together).
    void giveBackLock(const Key& key);
    void warnLocksKept();
    void removeCopiesAtEnd();
    void releaseSavedDownload(const SaveItem& item);

    QMap<Key, DownloadEntry> m_entries;
    // The entries as their downloads were asked for, until the downloads end.
    QMap<Key, DownloadEntry> m_requested;
    QList<Key> m_openAfterDownload;
    QMap<Key, SaveTarget> m_saveTargets;
    QList<Key> m_finishedDownloads;
    // Downloads made only to be saved, and those whose saving will remove them.
    QSet<Key> m_savingOnly;
    QSet<Key> m_beingSaved;
    // The jobs whose lock an edit took for a download not ended yet.
    QMap<Key, JobInfo09> m_locksTaken;
    // The names of the jobs whose lock the server kept, until the warning tells them.
    QStringList m_locksKept;
    // The warnings about finished downloads are being shown: that about locks kept comes after them.
    bool m_warningOfDownloads = false;
    ClientLib09::ServerAnswers* m_lockAnswers;
    SaveThread m_saveThread;
    QPointer<QWidget> m_window;
    int m_timerId = 0;
};

} // namespace Client09
