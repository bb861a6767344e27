/*
 * Derives file names for saved jobs and reports and checks the chosen place before a save. The
 * first two functions work on text alone; freeTargetInFolder and saveTargetFailure look at the
 * disk, so their answers hold only for the moment of the call.
 */
#include "Client/JobsPane/SaveTargetNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Client09 {

QString safeJobFileName(const QString& jobName)
{
    // Without a separator both searches give -1 and mid(0) keeps the whole name; "a/b\c.nc" leaves
    // "c.nc".
    const qsizetype lastSeparator
        = std::max(jobName.lastIndexOf(QLatin1Char('/')), jobName.lastIndexOf(QLatin1Char('\\')));
    QString name;
    for (const QChar c : jobName.mid(lastSeparator + 1)) {
        if (c.category() != QChar::Other_Control)
            name.append(c);
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("job");
    return name;
}

QString proposedReportName(const QString& jobName, const QString& reportFileName)
{
    const qsizetype lastDot = reportFileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = lastDot < 0 ? QString() : reportFileName.mid(lastDot + 1);
    // "plate.v2.nc" with the report file "result.html" has the base "plate" and gives
    // "plate_report.html".
    const QString base = safeJobFileName(jobName).section(QLatin1Char('.'), 0, 0);
    // The suffix comes from the server too: the whole name is cut once more.
    return safeJobFileName(base + QStringLiteral("_report.") + suffix);
}

QString freeTargetInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QFileInfo named(name);
    const QString base = named.completeBaseName();
    // Only the last suffix is split off: a taken "a.tar.gz" is tried next as "a.tar (2).gz".
    const QString suffix = named.suffix().isEmpty() ? QString() : QLatin1Char('.') + named.suffix();
    QString candidate = name;
    // exists() follows links and is false for a link whose target is gone, so such a link is
    // tested for separately.
    for (int n = 2; QFileInfo::exists(dir.filePath(candidate)) || QFileInfo(dir.filePath(candidate)).isSymLink(); ++n)
        candidate = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + suffix;
    const QString target = QDir::cleanPath(dir.absoluteFilePath(candidate));
    // A name such as "../x" would resolve to a place beside the folder; its parent differs, and
    // the result is empty.
    if (QFileInfo(target).absolutePath() != QDir::cleanPath(dir.absolutePath()))
        return QString();
    return target;
}

QVCore::WriteFailure saveTargetFailure(const QString& target, bool inFolder, bool jobIsFolder)
{
    const QFileInfo chosen(target);
    const QFileInfo folder(inFolder ? chosen.absoluteFilePath() : chosen.absolutePath());
    if (!folder.isDir())
        return QVCore::WriteFailure(QVCore::WriteFailure::FolderMissing);
    if (!folder.isWritable())
        return QVCore::WriteFailure(QVCore::WriteFailure::NoPermission);
    if (inFolder || !(chosen.exists() || chosen.isSymLink()))
        return QVCore::WriteFailure();
    if (jobIsFolder || chosen.isDir())
        return QVCore::WriteFailure(QVCore::WriteFailure::NameExists);
    return QVCore::WriteFailure();
}

} // namespace Client09
