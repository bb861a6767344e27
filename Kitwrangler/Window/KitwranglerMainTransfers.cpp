// The main window's work on the selected packs: installing, saving as files and removing.
#include "Kitwrangler/Window/KitwranglerMain.h"

#include "Kitwrangler/Catalogue/DownloadedFileCache.h"
#include "Kitwrangler/Catalogue/Downloader.h"
#include "Kitwrangler/Disk/FileCopy.h"
#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Install/PackDecisions.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackStatus.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Window/MessageBoxes.h"
#include "Kitwrangler/Window/PackTree.h"
#include "Kitwrangler/Zip/TextChecks.h"

#include <QFile>
#include <QFileDialog>

namespace Korvane {

namespace {

// The file name a pack is saved or downloaded under: its name made one safe component.
QString packFileName(const PackInfo& pack)
{
    return SafeFileNameComponent(pack.name) + QStringLiteral(".zelpack");
}

QString inFolder(const QString& folder, const PackInfo& pack)
{
    return folder + QLatin1Char('/') + packFileName(pack);
}

} // namespace

void KitwranglerMain::reportFailedDownload(const QString& displayName, const QString& problem, bool show)
{
    const QString text = QObject::tr("Error occured while downloading the file '%1': %2").arg(displayName, problem);
    if (show)
        ShowInformation(nullptr, KitwranglerTitle(), text, QMessageBox::Ok);
    LogMessage(LogLevelError, text);
}

bool KitwranglerMain::DownloadPack(
    const QString& address, const QString& displayName, const QString& target, bool showError)
{
    QString file = target;
    QString status;
    if (Downloader::Download(address, file, tr("Downloading %1").arg(displayName), this, status))
        return true;
    // The cache replaces a target only with a complete download, so nothing partial is there.
    reportFailedDownload(displayName, status, showError);
    return false;
}

QString KitwranglerMain::packFileToInstall(const PackInfo& pack, const QStringList& filePaths)
{
    PackInfo listed = pack;
    if (m_currentSource == LocalSource)
        return filePaths.value(0);
    if (m_currentSource == InstalledSource && !m_catalog.FindOnline(pack, listed))
        return QString();
    // A folder of its own per download: two selected packs of one name must not share a file. Without
    // it the download would land at the root of the file system.
    const QString folder = NewWorkSubfolder();
    if (folder.isEmpty()) {
        reportFailedDownload(listed.name, tr("The work folder could not be made"), true);
        return QString();
    }
    const QString target = inFolder(folder, listed);
    if (!DownloadPack(listed.url, listed.name, target, true))
        return QString();
    QString problem;
    if (HoldsListedPack(target, listed, problem))
        return target;
    reportFailedDownload(listed.name, problem, true);
    QFile::remove(target);
    // Installing it again downloads it again: the server may serve the listed pack by then.
    if (DownloadedFileCache* cache = DownloadedFileCache::Instance())
        cache->Remove(listed.url);
    return QString();
}

void KitwranglerMain::InstallPacks()
{
    QVector<QStringList> filePaths;
    const QVector<PackInfo> packs = m_tree->SelectedPacks(&filePaths);
    QStringList installList;
    for (qsizetype i = 0; i < packs.size(); ++i) {
        const QString file = packFileToInstall(packs.at(i), filePaths.at(i));
        if (!file.isEmpty())
            installList.append(file);
    }
    InstallPackFiles(installList, {QStringLiteral(".*")}, QStringList(), this);
    ReloadPacks();
}

bool KitwranglerMain::savePack(const PackInfo& pack, const QStringList& filePaths, const QString& target)
{
    switch (m_currentSource) {
    case WebSource:
        DownloadPack(pack.url, pack.name, target, true);
        return true;
    case InstalledSource: {
        PackInfo best;
        if (m_catalog.FindOnline(pack, best))
            DownloadPack(best.url, pack.name, target, true);
        return true;
    }
    default:
        break;
    }
    QString why;
    if (CopyReplacing(filePaths.value(0), target, &why))
        return true;
    const QString text = QObject::tr("Error occured while downloading the pack '%1': %2").arg(pack.name, why);
    ShowInformation(nullptr, KitwranglerTitle(), text, QMessageBox::Ok);
    LogMessage(LogLevelError, text);
    return false;
}

void KitwranglerMain::DownloadPacks()
{
    QVector<QStringList> filePaths;
    const QVector<PackInfo> packs = m_tree->SelectedPacks(&filePaths);
    if (packs.isEmpty())
        return;
    QFileDialog dialog;
    if (packs.size() == 1) {
        dialog.setWindowTitle(tr("Save file as"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("*.zelpack"));
        dialog.selectFile(packFileName(packs.first()));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().value(0).isEmpty())
            savePack(packs.first(), filePaths.first(), dialog.selectedFiles().first());
        return;
    }
    dialog.setWindowTitle(tr("Choose the folder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return;
    const QString folder = dialog.selectedFiles().first();
    for (qsizetype i = 0; i < packs.size(); ++i) {
        if (!savePack(packs.at(i), filePaths.at(i), inFolder(folder, packs.at(i))))
            break;
    }
}

void KitwranglerMain::RemovePacks()
{
    QVector<PackInfo> installed;
    const QVector<PackInfo> packs = m_tree->SelectedPacks();
    for (const PackInfo& pack : packs) {
        if (InstalledStatus(pack) == PackStatusSame)
            installed.append(pack);
    }
    RemoveInstalledPacks(installed);
    ReloadPacks();
}

} // namespace Korvane
