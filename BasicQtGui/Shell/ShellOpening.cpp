/*
 * Checks a file or link before handing it to the current ShellOpener, and explains a failure in a
 * message box on request. The plain functions only return false, some with a logged warning; the
 * OrTell ones call them first and work out the reason afterwards by repeating the checks. Those
 * repeated checks have to stay in step with the first ones, or the box names the wrong reason.
 */
#include "BasicQtGui/Shell/ShellOpening.h"

#include "BasicQtGui/Shell/ProgramFiles.h"
#include "BasicQtGui/Shell/ShellOpener.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMimeType>
#include <QUrl>
#include <QWidget>

namespace {

void refuseProgram(const QString& target)
{
    qWarning().noquote() << "Not opening" << target << "with the shell: it would run as a program.";
}

// Gives the boxes' texts their translation context.
class ShellOpening
{
    Q_DECLARE_TR_FUNCTIONS(ShellOpening)
};

bool isOpenableScheme(const QString& scheme)
{
    // QUrl keeps schemes in lower case, so exact comparison is enough. A relative link has an
    // empty scheme and is refused.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String("file");
}

} // namespace

bool openFileWithShell(QWidget* parent, const QFileInfo& file)
{
    // A fresh look at the disk: the caller's QFileInfo may hold an old answer.
    const QFileInfo current(file.absoluteFilePath());
    // Has to come first: canonicalFilePath() is empty for a missing file.
    if (!current.exists())
        return false;
    const QString target = QDir::toNativeSeparators(current.canonicalFilePath());
    // The canonical path has symbolic links resolved, so a link "notes.txt" to an executable "run"
    // is judged as "run". The opener gets the same resolved path.
    if (isProgramFile(QFileInfo(current.canonicalFilePath()))) {
        refuseProgram(target);
        return false;
    }
    return ShellOpener::current().open(parent, target);
}

bool openUrlWithShell(QWidget* parent, const QUrl& link)
{
    if (link.isEmpty())
        return false;
    if (!isOpenableScheme(link.scheme())) {
        qWarning().noquote() << "Not opening" << link.toString() << "with the shell: only web, mail and file links open.";
        return false;
    }
    QString target = link.toString();
    if (link.isLocalFile()) {
        const QString localPath = link.toLocalFile();
        const QFileInfo file(localPath);
        // Runs before the existence test below, so a link to a missing file with a program's name
        // is refused too.
        if (isProgramFile(file)) {
            refuseProgram(target);
            return false;
        }
        // An existing file goes out as a native path; a link to a missing one keeps its full text
        // and is still handed over.
        if (!localPath.isEmpty() && file.exists())
            target = QDir::toNativeSeparators(localPath);
    }
    return ShellOpener::current().open(parent, target);
}

bool openFileOrTell(QWidget* parent, const QFileInfo& file)
{
    if (openFileWithShell(parent, file))
        return true;
    const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
    // The reason comes from a second look at the disk, so it describes the file as it is now,
    // after the attempt.
    switch (whyNotOpened(file)) {
    case NotOpened::Missing:
        tellNotOpened(parent, ShellOpening::tr("The file is not there:\n%1").arg(path));
        break;
    case NotOpened::WouldRunAsProgram:
        tellNotOpened(parent, ShellOpening::tr("The file is not opened, as it would run as a program:\n%1").arg(path));
        break;
    case NotOpened::NoProgram:
        tellNotOpened(parent, ShellOpening::tr("No program on this computer could open the file:\n%1").arg(path));
        break;
    }
    return false;
}

NotOpened whyNotOpened(const QFileInfo& file)
{
    const QFileInfo current(file.absoluteFilePath());
    if (!current.exists())
        return NotOpened::Missing;
    if (isProgramFile(QFileInfo(current.canonicalFilePath())))
        return NotOpened::WouldRunAsProgram;
    // What remains once both checks pass: the opener itself returned false.
    return NotOpened::NoProgram;
}

QString documentKind(const QFileInfo& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    // The default type is the one for unrecognised content, so the suffix says more: "data.xyz" of
    // no known type gives ".xyz file", and a name without a suffix gives "unknown type".
    if (!type.isDefault() && !type.comment().isEmpty())
        return type.comment();
    if (!file.suffix().isEmpty())
        return ShellOpening::tr(".%1 file").arg(file.suffix());
    return ShellOpening::tr("unknown type");
}

bool openUrlOrTell(QWidget* parent, const QUrl& link)
{
    if (openUrlWithShell(parent, link))
        return true;
    const QString address = link.toString();
    // The tests follow the order of openUrlWithShell(), so the first match is the check that
    // stopped the link. The last two branches mean the opener failed; a link to a missing file
    // ends in the final one unless its name marks it as a program.
    if (link.isEmpty())
        tellNotOpened(parent, ShellOpening::tr("There is no address to open."));
    else if (!isOpenableScheme(link.scheme()))
        tellNotOpened(parent, ShellOpening::tr("The address is not opened: only web pages, e-mail addresses and "
                                               "files open from here.\n%1")
                                  .arg(address));
    else if (link.isLocalFile() && isProgramFile(QFileInfo(link.toLocalFile())))
        tellNotOpened(parent, ShellOpening::tr("The file is not opened, as it would run as a program:\n%1").arg(address));
    else if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https"))
        tellNotOpened(parent, ShellOpening::tr("No web browser on this computer could open the page:\n%1").arg(address));
    else
        tellNotOpened(parent, ShellOpening::tr("No program on this computer could open:\n%1").arg(address));
    return false;
}

void tellNotOpened(QWidget* parent, const QString& message)
{
    // A menu that asked is closed by now: the box belongs to the window the menu belongs to.
    while (parent && parent->windowType() == Qt::Popup)
        parent = parent->parentWidget();
    QMessageBox box(QMessageBox::Warning, ShellOpening::tr("Warning"), message, QMessageBox::Ok,
                    parent ? parent->window() : nullptr);
    // Addresses and paths come from outside: never read as markup.
    box.setTextFormat(Qt::PlainText);
    // Blocks until the user closes the box, so the OrTell functions return false only after that.
    box.exec();
}
