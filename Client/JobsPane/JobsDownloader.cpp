#include "Client/JobsPane/JobsDownloader.h"

#include "BasicQtGui/Shell/ShellOpening.h"
#include "Client/JobsPane/JobMessageBoxes.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/JobsPane/SaveTargetNames.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/ServerAnswers.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "Foundation/QtBridge/GflShellFolders.h"
#include "GuiLib/Widgets/FileDialogs.h"
#include "Mantlelib/Files/BaseFileHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <utility>

namespace Client09 {
namespace {

JobsDownloader* s_instance = nullptr;

const QString kReportMark = QStringLiteral("/report");
const QString kLastFileKey = QStringLiteral("Default/last saved absolute file path");
const QString kLastFolderKey = QStringLiteral("Default/last saved absolute folder path");
constexpr int kDownloadedDelayMs = 2000;
constexpr int kSavedAgainDelayMs = 1000;

// The download's own folder directly inside the engine's download root; empty for anything
// outside it (a replacement the user chose, say), which is never removed.
QString downloadFolderOf(const QString& path)
{
    const QString root = QVCore::BaseFileHandler::GetInstance()->tempRoot();
    if (root.isEmpty() || path.isEmpty())
        return QString();
    const QString relative = QDir(root).relativeFilePath(QFileInfo(path).absoluteFilePath());
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative)
        || !relative.contains(QLatin1Char('/')))
        return QString();
    return QDir(root).filePath(relative.section(QLatin1Char('/'), 0, 0));
}

void removeDownload(const QString& path)
{
    const QString folder = downloadFolderOf(path);
    QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    if (!folder.isEmpty())
        files->removeFolder(folder, files->tempRoot());
}

// Copies are never executable: the shell would refuse to open them. A folder keeps its own bits.
void setCopyPermissions(const QString& path, bool readOnly)
{
    if (!QFileInfo(path).isFile())
        return;
    QFile::Permissions permissions = QFile::ReadOwner | QFile::ReadUser;
    if (!readOnly)
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(path, permissions);
}

// Job names by the reason each failed for, reasons in the order first met.
class NamesByReason
{
public:
    void add(const QString& reason, const QString& name)
    {
        qsizetype at = m_reasons.indexOf(reason);
        if (at < 0) {
            at = m_reasons.size();
            m_reasons << reason;
            m_names << QStringList();
        }
        m_names[at] << name;
    }

    // One line per reason: `text` with the names joined by ", " as %1, the reason as %2 and, when
    // given, the folder as %3.
    QStringList lines(const QString& text, const QString& folder = QString()) const
    {
        QStringList lines;
        for (qsizetype i = 0; i < m_reasons.size(); ++i) {
            const QString names = m_names.at(i).join(QStringLiteral(", "));
            lines << (folder.isEmpty() ? text.arg(names, m_reasons.at(i)) : text.arg(names, m_reasons.at(i), folder));
        }
        return lines;
    }

private:
    QStringList m_reasons;
    QList<QStringList> m_names;
};

// The lines that say which downloads the temporary folder could not keep, and why, naming it.
QStringList notKeptLines(const NamesByReason& jobs, const NamesByReason& reports)
{
    const QString folder = QDir::toNativeSeparators(QVCore::BaseFileHandler::GetInstance()->shownTempFolder());
    return jobs.lines(JobsDownloader::tr("Job(s) '%1' could not be downloaded into the temporary folder \"%3\": %2."),
               folder)
        + reports.lines(
            JobsDownloader::tr("Report for job(s) '%1' could not be downloaded into the temporary folder \"%3\": %2."),
            folder);
}

} // namespace

JobsDownloader::JobsDownloader()
    : m_lockAnswers(new ClientLib09::ServerAnswers(this))
    , m_saveThread(this, [this](const SaveItem& item) { releaseSavedDownload(item); })
{
    setObjectName(QStringLiteral("JobsDownloader"));
    connect(&m_saveThread, &SaveThread::saveError, this, &JobsDownloader::saveErrorMsg, Qt::QueuedConnection);
}

JobsDownloader::~JobsDownloader()
{
    m_saveThread.wait();
    removeCopiesAtEnd();
    if (s_instance == this)
        s_instance = nullptr;
}

void JobsDownloader::setWindow(QWidget* window)
{
    m_window = window;
}

JobsDownloader* JobsDownloader::instance()
{
    if (!s_instance)
        s_instance = new JobsDownloader;
    return s_instance;
}

void JobsDownloader::destroyInstance()
{
    delete s_instance;
}

QString JobsDownloader::transferName(const QString& jobId, bool report)
{
    return report ? jobId + kReportMark : jobId;
}

void JobsDownloader::download(const QList<JobInfo09>& jobs, bool open, bool report, bool readOnly)
{
    if (jobs.isEmpty())
        return;
    if (open) {
        for (const JobInfo09& job : jobs)
            openJob(job, report, readOnly);
        return;
    }
    // Where the download cannot be kept, nothing is asked: no place to save to, no name to replace.
    if (refusesDownloads(jobs, report))
        return;
    QSettings settings;
    if (jobs.size() == 1) {
        const JobInfo09& job = jobs.first();
        const QString proposed
            = report ? proposedReportName(job.name, job.reportFileName) : safeJobFileName(job.name);
        const QString folder = settings.value(kLastFileKey, gflDocumentsFolder()).toString();
        // A job folder replaces nothing, so the dialog does not offer to replace what is there.
        const bool jobIsFolder = !report && !job.fileInfo.filesCountUnknown;
        const QString chosen = GuiLib::getSaveFileName(m_window, tr("Save file"), folder + QLatin1Char('/') + proposed,
            GuiLib::allFilesFilter(), jobIsFolder ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options());
        if (chosen.isEmpty())
            return;
        settings.setValue(kLastFileKey, QFileInfo(chosen).absolutePath());
        if (refusesTarget({job.name}, chosen, false, jobIsFolder, report))
            return;
        saveJob(job, chosen, false, report);
        return;
    }
    const QString folder = GuiLib::getExistingDirectory(m_window, tr("Choose a directory"),
        settings.value(kLastFolderKey).toString(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    settings.setValue(kLastFolderKey, folder);
    QStringList names;
    for (const JobInfo09& job : jobs)
        names << job.name;
    if (refusesTarget(names, folder, true, false, report))
        return;
    for (const JobInfo09& job : jobs)
        saveJob(job, QDir(folder).filePath(safeJobFileName(job.name)), true, report);
}

// Decided before anything is downloaded: what the place chosen cannot take is told now, once, and
// nothing is fetched for it.
bool JobsDownloader::refusesTarget(
    const QStringList& names, const QString& target, bool inFolder, bool jobIsFolder, bool report)
{
    const QVCore::WriteFailure failure = saveTargetFailure(target, inFolder, jobIsFolder);
    if (!failure.failed())
        return false;
    QList<SaveFailure> refused;
    for (const QString& name : names)
        refused.append({name, failure.text(), report});
    saveErrorMsg(refused);
    return true;
}

// The temporary folder takes every download first: one it cannot keep (it cannot be written to, or
// its disk has less room than the jobs take as their servers give their sizes) is told before
// anything is asked or fetched. A report's size is not known: the folder must take a byte at least.
bool JobsDownloader::refusesDownloads(const QList<JobInfo09>& jobs, bool report)
{
    QStringList names;
    qint64 bytes = 0;
    for (const JobInfo09& job : jobs) {
        const Key key {job.id, report};
        if (m_entries.value(key).downloading || hasFinishedCopy(key))
            continue;
        names << job.name;
        if (!report && job.fileInfo.sizeKnown)
            bytes += job.fileInfo.size;
    }
    if (names.isEmpty())
        return false;
    const QVCore::WriteFailure failure = QVCore::BaseFileHandler::GetInstance()->whyTempFolderRefuses(bytes);
    if (!failure.failed())
        return false;
    NamesByReason notKept;
    for (const QString& name : std::as_const(names))
        notKept.add(failure.text(), name);
    warnAboutJobs(m_window, notKeptLines(report ? NamesByReason() : notKept, report ? notKept : NamesByReason())
                                .join(QLatin1Char('\n')));
    return true;
}

void JobsDownloader::giveBackLockIfNotFetched(const JobInfo09& job)
{
    m_locksTaken.insert({job.id, false}, job);
}

void JobsDownloader::giveBackLock(const Key& key)
{
    if (!m_locksTaken.contains(key))
        return;
    const JobInfo09 job = m_locksTaken.take(key);
    m_lockAnswers->changeJobLock(job, ClientLib09::JobUnlocked, [this, name = job.name](const ClientLib09::JobLockChange& change) {
        if (change.done) {
            // The job shows as free again at once.
            ClientLib09::ServerProxy::instance()->refreshJobs();
            return;
        }
        if (m_locksKept.isEmpty() && !m_warningOfDownloads)
            QTimer::singleShot(0, this, &JobsDownloader::warnLocksKept);
        m_locksKept.append(name);
    });
}

// After the warnings about the downloads whose locks went back, which may still be open.
void JobsDownloader::warnLocksKept()
{
    if (m_warningOfDownloads || m_locksKept.isEmpty())
        return;
    const QStringList kept = std::exchange(m_locksKept, {});
    warnAboutJobs(m_window, tr("The lock taken to edit '%1' could not be given back: the job stays locked by you "
                               "until you unlock it.")
                                .arg(kept.join(QStringLiteral(", "))));
}

void JobsDownloader::openJob(const JobInfo09& job, bool report, bool readOnly)
{
    const Key key {job.id, report};
    const auto entry = m_entries.find(key);
    if (entry != m_entries.end() && hasFinishedCopy(key)) {
        if (!readOnly)
            entry->readOnly = false;
        // The lock stays with the copy opened.
        m_locksTaken.remove(key);
        openCopy(*entry);
        return;
    }
    if (!m_openAfterDownload.contains(key))
        m_openAfterDownload.append(key);
    if (entry != m_entries.end() && entry->downloading) {
        // The download already asked for serves this opening too; the copy is then more than a save's.
        if (!readOnly)
            entry->readOnly = false;
        m_savingOnly.remove(key);
        return;
    }
    requestDownload(job, report, readOnly);
}

void JobsDownloader::saveJob(const JobInfo09& job, const QString& target, bool inFolder, bool report)
{
    const Key key {job.id, report};
    m_saveTargets.insert(key, {target, inFolder});
    if (m_entries.value(key).downloading)
        return;
    if (hasFinishedCopy(key)) {
        noteFinished(key, kSavedAgainDelayMs);
        return;
    }
    requestDownload(job, report, false);
    m_savingOnly.insert(key);
}

void JobsDownloader::requestDownload(const JobInfo09& job, bool report, bool readOnly)
{
    DownloadEntry entry;
    entry.downloading = true;
    entry.report = report;
    entry.readOnly = readOnly;
    entry.name = job.name;
    entry.reportFileName = job.reportFileName;
    m_entries.insert({job.id, report}, entry);
    m_requested.insert({job.id, report}, entry);
    JobInfo09 named(job);
    named.id = transferName(job.id, report);
    ClientLib09::ServerProxy::instance()->downloadJob(&named, report);
}

// A copy that failed to arrive, went missing, is about to go with its save, or no longer is the job
// (a viewed copy or a report changed since) counts as absent. A changed copy stays where it is: it may
// be the user's work.
bool JobsDownloader::hasFinishedCopy(const Key& key) const
{
    const auto entry = m_entries.constFind(key);
    return entry != m_entries.constEnd() && !entry->downloading && !entry->path().isEmpty()
        && QFileInfo::exists(entry->path()) && !m_beingSaved.contains(key) && entry->servesAsTheJob();
}

DownloadEntry* JobsDownloader::pendingDownload(const QString& jobId)
{
    const auto entry = m_entries.find({jobId, false});
    if (entry == m_entries.end() || entry->downloading || entry->jobPath.isEmpty())
        return nullptr;
    return &entry.value();
}

void JobsDownloader::setReplacement(const JobInfo09& job, const QString& path)
{
    DownloadEntry entry;
    entry.replacement = true;
    entry.name = job.name;
    entry.reportFileName = job.reportFileName;
    entry.jobPath = path;
    entry.localStamp = LocalCopyStamp::of(path);
    m_entries.insert({job.id, false}, entry);
}

void JobsDownloader::releaseJobs(const QList<JobInfo09>& jobs)
{
    for (const JobInfo09& job : jobs)
        releaseJob(job.id);
}

void JobsDownloader::releaseJob(const QString& jobId)
{
    releaseEntry({jobId, false});
    releaseEntry({jobId, true});
}

void JobsDownloader::releaseEntry(const Key& key)
{
    const auto entry = m_entries.find(key);
    if (entry != m_entries.end()) {
        if (!entry->replacement)
            removeDownload(entry->path());
        m_entries.erase(entry);
    }
    m_openAfterDownload.removeAll(key);
    m_savingOnly.remove(key);
    m_locksTaken.remove(key);
}

// Nothing needs the copies any more, but a copy changed since it was fetched holds the user's work,
// which is never dropped. removeDownload stays inside the download root and does not follow links.
void JobsDownloader::removeCopiesAtEnd()
{
    for (const DownloadEntry& entry : std::as_const(m_entries)) {
        if (entry.replacement || entry.downloading || entry.path().isEmpty())
            continue;
        if (entry.changedSinceRecorded())
            continue;
        removeDownload(entry.path());
    }
    m_entries.clear();
}

// The save thread has removed the copy; a newer download of the job keeps its entry.
void JobsDownloader::releaseSavedDownload(const SaveItem& item)
{
    const Key key {item.id, item.report};
    m_beingSaved.remove(key);
    const auto entry = m_entries.find(key);
    if (entry != m_entries.end() && !entry->downloading && entry->path() == item.path)
        m_entries.erase(entry);
}

bool JobsDownloader::event(QEvent* event)
{
    if (event->type() != ClientLib09::eventType(ClientLib09::FinishDownloadJobEventType))
        return QObject::event(event);
    const auto* finished = static_cast<ClientLib09::FinishDownloadJobEvent*>(event);
    downloadFinished(finished->name(), finished->path(), finished->writeFailure(), finished->cut());
    return true;
}

void JobsDownloader::downloadFinished(const QString& transfer, const QString& path, const QString& writeFailure,
    bool cut)
{
    Key key {transfer, false};
    if (transfer.endsWith(kReportMark)) {
        const Key reportKey {transfer.chopped(kReportMark.size()), true};
        if (m_entries.value(reportKey).downloading)
            key = reportKey;
    }
    // A download whose entry went meanwhile (a revert) comes back as the kind it was asked for: a
    // copy fetched for viewing stays read-only.
    DownloadEntry entry = m_entries.value(key, m_requested.value(key));
    m_requested.remove(key);
    entry.report = key.report;
    entry.downloading = false;
    (key.report ? entry.reportPath : entry.jobPath) = path;
    entry.writeFailure = path.isEmpty() ? writeFailure : QString();
    entry.cut = path.isEmpty() && writeFailure.isEmpty() && cut;
    entry.localStamp = LocalCopyStamp::of(path);
    m_entries.insert(key, entry);
    noteFinished(key, kDownloadedDelayMs);
}

void JobsDownloader::noteFinished(const Key& key, int delayMs)
{
    if (!m_finishedDownloads.contains(key))
        m_finishedDownloads.append(key);
    if (!m_timerId)
        m_timerId = startTimer(delayMs);
}

void JobsDownloader::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    // Stopped first: the warnings below run an event loop of their own.
    killTimer(m_timerId);
    m_timerId = 0;
    processFinishedDownloads();
}

void JobsDownloader::processFinishedDownloads()
{
    QStringList failedJobs;
    QStringList failedReports;
    // Downloads cut off on their way.
    QStringList cutJobs;
    QStringList cutReports;
    // Downloads that could not be written here.
    NamesByReason jobsNotWritten;
    NamesByReason reportsNotWritten;
    while (!m_finishedDownloads.isEmpty()) {
        const Key key = m_finishedDownloads.takeFirst();
        const auto found = m_entries.constFind(key);
        // A new download of the job reports itself when it ends.
        if (found == m_entries.constEnd() || found->downloading)
            continue;
        const DownloadEntry entry = *found;
        if (entry.path().isEmpty()) {
            if (entry.cut)
                (entry.report ? cutReports : cutJobs).append(entry.name);
            else if (entry.writeFailure.isEmpty())
                (entry.report ? failedReports : failedJobs).append(entry.name);
            else
                (entry.report ? reportsNotWritten : jobsNotWritten).add(entry.writeFailure, entry.name);
            m_saveTargets.remove(key);
            m_openAfterDownload.removeAll(key);
            m_savingOnly.remove(key);
            giveBackLock(key);
            continue;
        }
        if (m_saveTargets.contains(key))
            saveCopy(key, entry);
        m_locksTaken.remove(key);
        if (m_openAfterDownload.removeAll(key) > 0)
            openCopy(entry);
    }
    m_warningOfDownloads = true;
    if (!failedJobs.isEmpty())
        warnAboutJobs(m_window, tr("Job(s) '%1' was deleted or processed").arg(failedJobs.join(QStringLiteral(", "))));
    if (!failedReports.isEmpty()) {
        warnAboutJobs(m_window,
            tr("Report for job(s) '%1' was deleted or processed").arg(failedReports.join(QStringLiteral(", "))));
    }
    const QStringList notWritten = notKeptLines(jobsNotWritten, reportsNotWritten);
    if (!notWritten.isEmpty())
        warnAboutJobs(m_window, notWritten.join(QLatin1Char('\n')));
    QStringList cut;
    if (!cutJobs.isEmpty()) {
        cut << tr("The download of job(s) '%1' was cut off: the connection to the server was lost before the "
                  "whole job arrived. The job(s) are still on the server: download again to get them.")
                   .arg(cutJobs.join(QStringLiteral(", ")));
    }
    if (!cutReports.isEmpty()) {
        cut << tr("The download of the report for job(s) '%1' was cut off: the connection to the server was lost "
                  "before the whole report arrived. The job(s) are still on the server: download again to get it.")
                   .arg(cutReports.join(QStringLiteral(", ")));
    }
    if (!cut.isEmpty())
        warnAboutJobs(m_window, cut.join(QLatin1Char('\n')));
    m_warningOfDownloads = false;
    warnLocksKept();
}

void JobsDownloader::saveCopy(const Key& key, const DownloadEntry& entry)
{
    const SaveTarget target = m_saveTargets.take(key);
    SaveItem item;
    item.id = key.id;
    item.name = entry.name;
    item.folder = downloadFolderOf(entry.path());
    item.path = entry.path();
    item.target = target.path;
    item.inFolder = target.inFolder;
    item.report = key.report;
    // A copy that is also opened, or one the user works on, stays.
    item.removeDownload = m_savingOnly.contains(key) && !m_openAfterDownload.contains(key) && !entry.replacement;
    m_savingOnly.remove(key);
    if (item.removeDownload)
        m_beingSaved.insert(key);
    m_saveThread.enqueue(item);
}

void JobsDownloader::openCopy(const DownloadEntry& entry)
{
    if (!entry.replacement)
        setCopyPermissions(entry.path(), entry.readOnly);
    // The user may work on this copy, and the work may outlive the client.
    const QString folder = downloadFolderOf(entry.path());
    if (!entry.replacement && !entry.report && !entry.readOnly && !folder.isEmpty())
        QVCore::BaseFileHandler::GetInstance()->keepAfterEnd(folder);
    if (!openFileWithShell(m_window, QFileInfo(entry.path())))
        warnAboutJobs(m_window, notOpenedText(entry));
}

// Names what was not opened (the job, or the report by its name) and why; where its copy lies.
QString JobsDownloader::notOpenedText(const DownloadEntry& entry)
{
    const QFileInfo copy(entry.path());
    const NotOpened why = whyNotOpened(copy);
    QString reason;
    switch (why) {
    case NotOpened::Missing:
        reason = tr("its downloaded copy is gone.");
        break;
    case NotOpened::WouldRunAsProgram:
        reason = tr("it would run as a program.");
        break;
    case NotOpened::NoProgram:
        reason = tr("no program on this computer is set up to open it (%1).").arg(documentKind(copy));
        break;
    }
    QString text;
    if (entry.report) {
        const QString report = entry.reportFileName.isEmpty() ? copy.fileName() : entry.reportFileName;
        text = tr("The report \"%1\" of the job \"%2\" could not be opened: %3").arg(report, entry.name, reason);
    } else {
        text = tr("The job \"%1\" could not be opened: %2").arg(entry.name, reason);
    }
    if (why != NotOpened::Missing)
        text += QLatin1Char('\n') + tr("Its copy is here:\n%1").arg(QDir::toNativeSeparators(entry.path()));
    // Only Edit opens a job's copy writable, and Edit locked the job for it.
    if (!entry.report && !entry.readOnly && !entry.replacement)
        text += QLatin1Char('\n') + tr("The job stays locked by you; Revert Job unlocks it.");
    return text;
}

void JobsDownloader::saveErrorMsg(const QList<SaveFailure>& failures)
{
    NamesByReason jobsNotSaved;
    NamesByReason reportsNotSaved;
    for (const SaveFailure& failure : failures)
        (failure.report ? reportsNotSaved : jobsNotSaved).add(failure.reason, failure.name);
    const QStringList lines = jobsNotSaved.lines(tr("Can't save job(s) '%1' to selected folder: %2."))
        + reportsNotSaved.lines(tr("Can't save report for job(s) '%1' to selected folder: %2."));
    warnAboutJobs(m_window, lines.join(QLatin1Char('\n')));
}

} // namespace Client09
