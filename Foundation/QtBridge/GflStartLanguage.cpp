#include "Foundation/QtBridge/GflStartLanguage.h"

#include "Foundation/QtBridge/GflShellFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString gflReadStartLanguage(const QString& applicationName)
{
    const QString path = QDir::fromNativeSeparators(gflCommonAppDataFolder())
        + QStringLiteral("/Korvane Prefs Folder/TorvexStartLanguage/") + applicationName
        + QStringLiteral(".txt");
    QFile file(path);
    if (!file.exists() || file.size() == 0 || !file.open(QIODevice::ReadOnly))
        return QString();
    QString language = QString::fromLatin1(file.readAll());
    file.close();
    language.remove(QLatin1Char('\n'));
    language.remove(QLatin1Char('\r'));

    // One shot: the language applies to this start only.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
    return language;
}
