#include "Kitwrangler/Sources/PackInstallDialog.h"

#include "Kitwrangler/Sources/CommonAppDataFolder.h"
#include "Kitwrangler/Sources/InstalledPacks.h"
#include "Kitwrangler/Sources/ListedFileRemoval.h"
#include "Kitwrangler/Sources/LogInterface.h"
#include "Kitwrangler/Sources/NativeParent.h"
#include "Kitwrangler/Sources/Pack.h"
#include "Kitwrangler/Sources/PackFiles.h"
#include "Kitwrangler/Sources/PackInstallErrorDialog.h"
#include "Kitwrangler/Sources/PackLayout.h"
#include "Kitwrangler/Sources/RunOptions.h"
#include "Kitwrangler/Sources/Termination.h"
#include "Kitwrangler/Sources/UnzipThread.h"

#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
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
    , m_progress(new QProgressBar(this))
    , m_pathLabel(new QLabel(this))
    , m_itemLabel(new QLabel(this))
{
    setFixedWidth(400);
    AttachToNativeParent(this, CurrentRunOptions().parentWindowHandle, NativeParentPlacement::MoveToBox);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_pathLabel->setTextFormat(Qt::PlainText);
    m_itemLabel->setTextFormat(Qt::PlainText);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("Path"), m_pathLabel);
    form->addRow(tr("Item"), m_itemLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    layout->addLayout(form);
}

PackInstallDialog::~PackInstallDialog() = default;

bool PackInstallDialog::Install(Pack& pack, const QStringList& leftovers)
{
    if (pack.IsNull() || TerminationRequested())
        return false;
    setWindowTitle(tr("Installing pack: %1").arg(pack.Info().name));
    UnzipThread worker(pack.Path(), CommonAppDataFolder());
    worker.ExpectEntries(); // it had a manifest when it was read
    worker.RemoveWhenComplete(leftovers);
    connect(&worker, &UnzipThread::InitProgress, this, &PackInstallDialog::InstallInit);
    connect(&worker, &UnzipThread::Progress, this, &PackInstallDialog::InstallProgress);
    connect(&worker, &UnzipThread::DoneProgress, this, &PackInstallDialog::InstallDone);
    connect(&worker, &UnzipThread::NotifyError, this, &PackInstallDialog::InstallError);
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

void PackInstallDialog::Remove(const PackInfo& pack)
{
    setWindowTitle(tr("Removing pack: %1").arg(pack.name));
    open();
    const QString common = CommonAppDataFolder();
    const QString store = InstalledPacksFolder();
    const QString key = InstalledKey(pack);
    const QString listPath = store + QLatin1Char('/') + key + QStringLiteral(".lst");
    const QStringList files = key.isEmpty() ? QStringList() : ReadFileList(listPath);
    m_progress->setRange(0, int(files.size()) + 1);
    for (int i = 0; i < files.size(); ++i) {
        const QString path = common + QLatin1Char('/') + files.at(i);
        if (RemoveListedFile(common, files.at(i)))
            RemoveEmptyFoldersUpTo(path.left(path.lastIndexOf(QLatin1Char('/'))), common);
        InstallProgress(i, path);
    }
    if (!key.isEmpty()) {
        const QString storeEntry = QStringLiteral("Korvane/Packs/Installed/") + key;
        RemoveListedFile(common, storeEntry + QStringLiteral(".man"));
        InstallProgress(int(files.size()), store + QLatin1Char('/') + key + QStringLiteral(".man"));
        RemoveListedFile(common, storeEntry + QStringLiteral(".lst"));
    }
    RemoveEmptyFoldersUpTo(store, common);
    InstallProgress(int(files.size()) + 1, listPath);
    InvalidateInstalled();
    m_progress->reset();
    accept();
}

void PackInstallDialog::InstallInit(int inNumFiles)
{
    m_progress->setRange(0, inNumFiles - 1);
}

void PackInstallDialog::InstallProgress(int inIndex, const QString& inFileName)
{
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

void PackInstallDialog::reject()
{
    if (m_worker)
        return;
    QDialog::reject();
}

} // namespace Korvane
