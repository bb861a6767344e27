#include "Client/Shell/ApplicationDataPath.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "Foundation/QtBridge/GflShellFolders.h"

#include <QDir>

namespace Client09 {

namespace {

// A branding name as one folder below the application-data folder: separators (and ':', which
// names a drive on Windows) become '_', and a name of dots alone, which would climb, gets its dots
// replaced as well.
QString brandingFolderName(const QString& name)
{
    QString folder = name;
    for (QChar& character : folder) {
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') || character == QLatin1Char(':'))
            character = QLatin1Char('_');
    }
    if (folder.isEmpty() || folder.count(QLatin1Char('.')) == folder.size())
        folder.fill(QLatin1Char('_'), qMax<qsizetype>(1, folder.size()));
    return folder;
}

} // namespace

QString applicationDataPath()
{
    const GTCTorvexBranding* branding = GTCTorvexBranding::instance();
    QDir folder(QDir::fromNativeSeparators(gflAppDataFolder()));
    for (const QString& name : {branding->companyName(), branding->internalProductName()}) {
        const QString level = brandingFolderName(name);
        folder.mkpath(level);
        folder.setPath(folder.filePath(level));
    }
    return folder.absolutePath();
}

} // namespace Client09
