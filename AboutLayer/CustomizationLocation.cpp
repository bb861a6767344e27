/*
 * Builds its paths on applicationFolder, which looks at one shared static override before the
 * program's own folder. Setting the override therefore moves customizationFolder and resolve
 * together.
 */
#include "AboutLayer/CustomizationLocation.h"

#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GNativePath.h"

#include <QDir>
#include <QFileInfo>

namespace CustomizationLocation {

namespace {

QString& overriddenFolder()
{
    static QString folder;
    return folder;
}

QString programFolder()
{
    GPathName program;
    GFileUtils::getSpecialFolder(program, GFileUtils::ProcessFile);
    GPathName folder;
    program.getParent(folder);
    // QDir and the prefix test in resolve work with forward slashes.
    return QDir::fromNativeSeparators(gNativePath(folder));
}

} // namespace

QString applicationFolder()
{
    const QString& overridden = overriddenFolder();
    return overridden.isEmpty() ? programFolder() : overridden;
}

void setApplicationFolder(const QString& folder)
{
    overriddenFolder() = folder;
}

QString customizationFolder()
{
    return QDir(applicationFolder()).filePath(QStringLiteral("Customization"));
}

QString resolve(const QString& path)
{
    // With the application folder "C:/App", "Customization/./a.png" becomes
    // "C:/App/Customization/a.png", while "Pictures/a.png" comes back as it is.
    if (QFileInfo(path).isRelative() && path.startsWith(QLatin1String("Customization")))
        return QDir::cleanPath(QDir(applicationFolder()).filePath(path));
    return path;
}

} // namespace CustomizationLocation
