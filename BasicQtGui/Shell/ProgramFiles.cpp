/*
 * Tells programs from documents by file type, name and permissions, without reading the file's
 * content.
 */
#include "BasicQtGui/Shell/ProgramFiles.h"

#include <QFileInfo>
#include <QStringList>

bool isProgramFileOnPosix(const QFileInfo& file)
{
    if (file.isDir())
        return false;
    // Tested before isFile(), so the name alone decides, even for a file that is missing or has no
    // execute bit.
    if (file.fileName().endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return true;
    const QFileDevice::Permissions executable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    return file.isFile() && (file.permissions() & executable);
}

bool isProgramFileOnWindows(const QFileInfo& file)
{
    if (file.isDir())
        return false;
    static const QStringList programSuffixes = { QStringLiteral("exe"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("com"), QStringLiteral("scr"), QStringLiteral("ps1"), QStringLiteral("vbs"), QStringLiteral("js"),
        QStringLiteral("msi"), QStringLiteral("lnk") };
    // suffix() is the part after the last dot: "report.pdf.EXE" gives "EXE" and counts as a
    // program.
    return programSuffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

bool isProgramFile(const QFileInfo& file)
{
#ifdef Q_OS_WIN
    return isProgramFileOnWindows(file);
#else
    return isProgramFileOnPosix(file);
#endif
}
