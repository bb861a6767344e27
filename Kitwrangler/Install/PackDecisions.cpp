#include "Kitwrangler/Install/PackDecisions.h"

#include "Kitwrangler/Install/PackInstallDialog.h"
#include "Kitwrangler/Install/PackInstallSelectionDialog.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Startup/Termination.h"
#include "Kitwrangler/Window/MessageBoxes.h"

#include <QObject>

namespace Korvane {

namespace {

struct Question
{
    QString text; // empty: nothing to ask
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
};

// A language pack is named as one in each question, each question a sentence of its own for each.
bool isLanguagePack(const PackInfo& pack)
{
    return pack.type == QLatin1String("Language");
}

// The closing sentence of the questions that change installed packs, left out in discover mode.
QString closeApplicationsNotice()
{
    if (CurrentRunOptions().discover)
        return QString();
    return QStringLiteral("\n\n") + QObject::tr("Please close all Korvane applications before proceeding.");
}

Question installQuestion(const PackInfo& pack, const PackInfo& installed)
{
    if (installed.IsNull()) {
        if (CurrentRunOptions().discover)
            return {};
        return {(isLanguagePack(pack) ? QObject::tr("Do you want to install Korvane language pack '%1'?\n\nPlease "
                                                    "close all Korvane applications before proceeding.")
                                      : QObject::tr("Do you want to install Korvane pack '%1'?\n\nPlease close all "
                                                    "Korvane applications before proceeding."))
                    .arg(pack.name)};
    }
    if (installed.packVersion < pack.packVersion) {
        return {(isLanguagePack(pack) ? QObject::tr("An older version of Korvane language pack '%1' is already "
                                                    "installed; do you want to update?")
                                      : QObject::tr("An older version of Korvane pack '%1' is already installed; do "
                                                    "you want to update?"))
                    .arg(pack.name)
            + closeApplicationsNotice()};
    }
    if (installed.packVersion == pack.packVersion) {
        return {(isLanguagePack(pack) ? QObject::tr("The same version of Korvane language pack '%1' is already "
                                                    "installed; do you want to re-install?")
                                      : QObject::tr("The same version of Korvane pack '%1' is already installed; do "
                                                    "you want to re-install?"))
                    .arg(pack.name)
            + closeApplicationsNotice()};
    }
    return {(isLanguagePack(pack) ? QObject::tr("A newer version of Korvane language pack '%1' is already installed; "
                                                "do you want to remove the newer version %2 and replace it by the "
                                                "older version %3?")
                                  : QObject::tr("A newer version of Korvane pack '%1' is already installed; do you "
                                                "want to remove the newer version %2 and replace it by the older "
                                                "version %3?"))
                .arg(pack.name, QString::number(installed.packVersion), QString::number(pack.packVersion))
            + closeApplicationsNotice(),
        QMessageBox::Cancel};
}

Question removalQuestion(const QVector<PackInfo>& packs)
{
    if (packs.size() == 1) {
        const PackInfo& pack = packs.first();
        return {(isLanguagePack(pack) ? QObject::tr("Do you want to permanently remove Korvane language pack '%1'?")
                                      : QObject::tr("Do you want to permanently remove Korvane pack '%1'?"))
                    .arg(pack.name)
                + closeApplicationsNotice(),
            QMessageBox::Cancel};
    }
    QStringList names;
    for (const PackInfo& pack : packs)
        names.append(QLatin1Char('\'') + pack.name + QLatin1Char('\''));
    return {QObject::tr("Do you want to permanently remove Korvane packs %1?").arg(names.join(QStringLiteral(", ")))
            + closeApplicationsNotice(),
        QMessageBox::Cancel};
}

// Asks, then logs what was asked; true for Ok.
bool confirmed(const Question& question)
{
    const QMessageBox::StandardButton answer = AskQuestion(
        nullptr, KitwranglerTitle(), question.text, QMessageBox::Ok | QMessageBox::Cancel, question.defaultButton);
    LogMessage(LogLevelInfo, question.text);
    return answer == QMessageBox::Ok;
}

bool selectionGoesAhead(PackInstallSelectionDialog& selection)
{
    const RunOptions& options = CurrentRunOptions();
    if (options.silent)
        return true;
    if (!options.discover) {
        const QMessageBox::StandardButton answer = AskQuestion(nullptr, KitwranglerTitle(),
            QObject::tr("Please close all Korvane applications before proceeding with the installation."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        if (answer != QMessageBox::Ok)
            return false;
    }
    return selection.exec() == QDialog::Accepted;
}

} // namespace

void InstallPack(Pack& pack, bool ask)
{
    if (TerminationRequested() || pack.IsNull())
        return;
    const PackInfo info = pack.Info();
    const PackInfo installed = FindInstalled(info);
    // Read before any question: the pack file may be gone once the question is answered.
    pack.FileList();
    if (ask) {
        const Question question = installQuestion(info, installed);
        if (!question.text.isEmpty() && !confirmed(question))
            return;
    }
    // The files the installed version leaves behind are taken by the run once it holds the folder,
    // before the extraction replaces the installed list.
    PackInstallDialog dialog;
    dialog.Install(pack);
}

void InstallPackFiles(
    const QStringList& paths, const QStringList& selectPatterns, const QStringList& deselectPatterns, QWidget* parent)
{
    if (paths.isEmpty())
        return;
    if (paths.size() == 1 || AllSameLanguage(paths)) {
        for (const QString& path : paths) {
            if (TerminationRequested())
                return;
            Pack pack(path);
            InstallPack(pack, true);
        }
        return;
    }
    PackInstallSelectionDialog selection(paths, selectPatterns, deselectPatterns, parent);
    if (!selectionGoesAhead(selection))
        return;
    const QStringList chosen = selection.SelectedFiles();
    for (const QString& path : chosen) {
        if (TerminationRequested())
            return;
        Pack pack(path);
        InstallPack(pack, false);
    }
}

PacksRemoval RemoveInstalledPacks(const QVector<PackInfo>& packs)
{
    if (packs.isEmpty())
        return PacksRemoval::Removed;
    if (!confirmed(removalQuestion(packs)))
        return PacksRemoval::Declined;
    for (const PackInfo& pack : packs) {
        PackInstallDialog dialog;
        if (TerminationRequested() || !dialog.Remove(pack))
            return PacksRemoval::Failed;
    }
    return PacksRemoval::Removed;
}

} // namespace Korvane
