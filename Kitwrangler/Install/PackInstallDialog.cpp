#include "Kitwrangler/Install/PackInstallDialog.h"

#include "Kitwrangler/Disk/CommonAppDataFolder.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Install/PackInstallErrorDialog.h"
#include "Kitwrangler/Install/UnzipThread.h"
#include "Kitwrangler/Journal/ListedFileRemoval.h"
#include "Kitwrangler/Journal/RunLock.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Startup/Termination.h"
#include "Kitwrangler/Window/MessageBoxes.h"
#include "Kitwrangler/Window/NativeParent.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace Korvane {

namespace {

QString elided(const QLabel* label, const QString& text)
{
    return label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width());
}

} // namespace

PackInstallDialog::PackInstallDialog(QWidget* parent)
    : QDialog(parent)
    , m_waitLabel(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_pathLabel(new QLabel(this))
    , m_itemLabel(new QLabel(this))
{
    setFixedWidth(400);
    AttachToNativeParent(this, CurrentRunOptions().parentWindowHandle, NativeParentPlacement::MoveToBox);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_pathLabel->setTextFormat(Qt::PlainText);
    m_itemLabel->setTextFormat(Qt::PlainText);
    m_waitLabel->setTextFormat(Qt::PlainText);
    m_waitLabel->setWordWrap(true);
    m_waitLabel->hide(); // shown while the run waits for another

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("Path"), m_pathLabel);
    form->addRow(tr("Item"), m_itemLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_waitLabel);
    layout->addWidget(m_progress);
    layout->addLayout(form);
}

PackInstallDialog::~PackInstallDialog() = default;

bool PackInstallDialog::Install(Pack& pack)
{
    if (pack.IsNull() || TerminationRequested())
        return false;
    setWindowTitle(tr("Installing pack: %1").arg(pack.Info().name));
    UnzipThread worker(pack.Path(), CommonAppDataFolder());
    worker.ExpectEntries(); // it had a manifest when it was read
    worker.ReplaceInstalled();
    connect(&worker, &UnzipThread::InitProgress, this, &PackInstallDialog::InstallInit);
    connect(&worker, &UnzipThread::Progress, this, &PackInstallDialog::InstallProgress);
    connect(&worker, &UnzipThread::DoneProgress, this, &PackInstallDialog::InstallDone);
    connect(&worker, &UnzipThread::NotifyError, this, &PackInstallDialog::InstallError);
    connect(&worker, &UnzipThread::Waiting, this, &PackInstallDialog::InstallWaiting);
    const QMetaObject::Connection termination
        = connect(TerminationNotice::Instance(), &TerminationNotice::Requested, &worker, &UnzipThread::Cancel);
    m_worker = &worker;
    worker.start();
    exec();
    // The modal loop also ends when the application leaves its loops; the worker then reverts.
    if (TerminationRequested())
        worker.Cancel();
    worker.wait();
    disconnect(termination);
    m_worker = nullptr;
    InvalidateInstalled();
    return worker.Completed();
}

bool PackInstallDialog::Remove(const PackInfo& pack)
{
    setWindowTitle(tr("Removing pack: %1").arg(pack.name));
    open();
    const QString common = CommonAppDataFolder();
    const QString store = InstalledPacksFolder();
    InstallJournal journal(common, store);
    const InstallJournal::Start start = StartWhenFree(
        journal, kLongestRunWaitMs, [this](const QString& message) { InstallWaiting(message); },
        [](int ms) {
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            const QMetaObject::Connection ending
                = connect(TerminationNotice::Instance(), &TerminationNotice::Requested, &loop, &QEventLoop::quit);
            loop.exec();
            disconnect(ending);
            return !TerminationRequested();
        });
    m_waitLabel->hide();
    if (start != InstallJournal::Start::Started) {
        if (start == InstallJournal::Start::Failed)
            TellError(this, journal.StartError());
        accept();
        return false;
    }
    // Read once the run holds the folder: a run that ended meanwhile may have changed the store.
    InvalidateInstalled();
    const QString key = InstalledKey(pack);
    const QString listPath = store + QLatin1Char('/') + key + QStringLiteral(".lst");
    // A list that is there but does not read names files all the same: removing the store's entry
    // would leave them without one.
    const std::optional<QStringList> listed = key.isEmpty() ? QStringList() : ReadInstalledFileList(listPath);
    // Only what is the pack's own: a list an earlier version installed may name other packs' files.
    const QStringList files = listed ? OwnListedEntries(common, key, *listed) : QStringList();
    m_progress->setRange(0, int(files.size()) + 1);
    QStringList entries = files;
    if (!key.isEmpty()) {
        const QString storeEntry = InstalledPacksEntries() + QLatin1Char('/') + key;
        entries << storeEntry + QStringLiteral(".man") << storeEntry + QStringLiteral(".lst");
    }
    // The files, then the store's manifest and list, kept aside in one run: once the run commits the
    // kept files go, and with them the folders that are left empty.
    const ListedFilesRemoval removal = !listed
        ? ListedFilesRemoval{{}, tr("Its file list %1 cannot be read, so which files are its is not known.").arg(listPath)}
        : RemoveListedFiles(common, entries, journal, [&](int i, const QString& entry) {
              if (i < files.size())
                  InstallProgress(i, common + QLatin1Char('/') + entry);
              else if (i == files.size())
                  InstallProgress(i, store + QLatin1Char('/') + key + QStringLiteral(".man"));
          });
    QString failure = removal.error;
    if (failure.isEmpty() && !removal.removed.isEmpty()) {
        QStringList folders = {store};
        for (const QString& path : removal.removed)
            folders.append(QFileInfo(path).absolutePath());
        folders.removeDuplicates();
        for (const QString& folder : std::as_const(folders)) {
            if (!journal.PruneAfterCommit(folder)) {
                failure = journal.Error();
                break;
            }
        }
    }
    bool removed = false;
    if (failure.isEmpty()) {
        removed = journal.Commit();
        failure = journal.Error();
    } else {
        // Undone: every file moved aside goes back, the store's entry first.
        failure += QLatin1Char(' ')
            + (journal.Rollback() ? tr("The pack stays installed as it was.") : journal.Error());
    }
    if (!removed) {
        TellError(this, tr("Can't remove the pack '%1'. %2").arg(pack.name, failure));
    } else {
        if (!failure.isEmpty())
            LogMessage(LogLevelError, failure); // committed: what is left the next start deletes
        RemoveEmptyFoldersUpTo(store, common);
        InstallProgress(int(files.size()) + 1, listPath);
    }
    InvalidateInstalled();
    m_progress->reset();
    accept();
    return removed;
}

void PackInstallDialog::InstallInit(int inNumFiles)
{
    m_progress->setRange(0, inNumFiles - 1);
}

void PackInstallDialog::InstallProgress(int inIndex, const QString& inFileName)
{
    m_waitLabel->hide(); // the run goes on
    const qsizetype slash = inFileName.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : inFileName.left(slash);
    const QString name = inFileName.mid(slash + 1);
    const QString shownName = elided(m_itemLabel, name);
    if (!shownName.isEmpty()) {
        m_pathLabel->setText(elided(m_pathLabel, folder));
        m_itemLabel->setText(shownName);
    }
    m_progress->setValue(inIndex);
}

void PackInstallDialog::InstallDone()
{
    m_progress->reset();
    m_worker = nullptr; // the dialog may close now
    accept();
}

void PackInstallDialog::InstallError(const QString& inError)
{
    LogMessage(LogLevelError, inError);
    if (!m_worker)
        return;
    PackInstallErrorDialog question(this);
    m_worker->Answer(question.AskUser(inError));
}

void PackInstallDialog::InstallWaiting(const QString& inMessage)
{
    LogMessage(LogLevelError, inMessage);
    m_waitLabel->setText(inMessage);
    m_waitLabel->show();
}

void PackInstallDialog::reject()
{
    if (m_worker)
        return;
    QDialog::reject();
}

} // namespace Korvane
