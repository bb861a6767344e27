#include "BasicQtGui/Shell/ShellOpening.h"

#include "BasicQtGui/Shell/ProgramFiles.h"
#include "BasicQtGui/Shell/ShellOpener.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

void refuseProgram(const QString& target)
{
    qWarning().noquote() << "Not opening" << target << "with the shell: it would run as a program.";
}

bool isOpenableScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String("file");
}

} // namespace

bool openFileWithShell(QWidget* parent, const QFileInfo& file)
{
    // A fresh look at the disk: the caller's QFileInfo may hold an old answer.
    const QFileInfo current(file.absoluteFilePath());
    if (!current.exists())
        return false;
    const QString target = QDir::toNativeSeparators(current.canonicalFilePath());
    if (isProgramFile(QFileInfo(current.canonicalFilePath()))) {
        refuseProgram(target);
        return false;
    }
    return ShellOpener::current().open(parent, target);
}

void openUrlWithShell(QWidget* parent, const QUrl& link)
{
    if (link.isEmpty())
        return;
    if (!isOpenableScheme(link.scheme())) {
        qWarning().noquote() << "Not opening" << link.toString() << "with the shell: only web, mail and file links open.";
        return;
    }
    QString target = link.toString();
    if (link.isLocalFile()) {
        const QString localPath = link.toLocalFile();
        const QFileInfo file(localPath);
        if (isProgramFile(file)) {
            refuseProgram(target);
            return;
        }
        if (!localPath.isEmpty() && file.exists())
            target = QDir::toNativeSeparators(localPath);
    }
    ShellOpener::current().open(parent, target);
}
