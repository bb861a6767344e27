#include "NetworkViewLayer/Sources/GnvFtpRemotePath.h"

#include "Foundation/QtBridge/GflTextDecoding.h"

namespace GnvFtpRemotePath {

namespace {

const QString kParentFolderName = QStringLiteral("..");

} // namespace

QStringList namesToVisit(const QString& storedPath, QString& nameToSelect)
{
    QStringList names = storedPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    nameToSelect.clear();
    if (!names.isEmpty() && names.last() != kParentFolderName)
        nameToSelect = names.takeLast();
    return names;
}

QString folderPath(bool rootMode, const QString& currentFolder, const QStringList& pathNames, bool decoded)
{
    if (rootMode)
        return QLatin1Char('/') + (decoded ? shownName(currentFolder) : currentFolder);
    QStringList kept;
    for (const QString& name : pathNames) {
        if (name == kParentFolderName && !kept.isEmpty() && kept.last() != kParentFolderName)
            kept.removeLast();
        else
            kept.append(decoded ? shownName(name) : name);
    }
    const QString joined = kept.join(QLatin1Char('/'));
    return joined.startsWith(QLatin1Char('/')) ? joined : QLatin1Char('/') + joined;
}

QString withSelection(const QString& folderPath, bool rootMode, const QString& selectedName)
{
    if (selectedName.isEmpty() || selectedName == kParentFolderName)
        return folderPath;
    const bool atTop = folderPath == (rootMode ? QStringLiteral("//") : QStringLiteral("/"));
    return atTop ? folderPath + selectedName : folderPath + QLatin1Char('/') + selectedName;
}

QString shownName(const QString& storedName)
{
    return gflDecodeText(storedName.toLatin1());
}

} // namespace GnvFtpRemotePath
