#include "Kitwrangler/Startup/Translations.h"

#include "Kitwrangler/Disk/CommonAppDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace Korvane {

namespace {

QString stringsFolder(const QString& applicationFolder, const QString& language, const QString& subFolder)
{
    QString relative = QStringLiteral("Korvane/") + applicationFolder;
    if (!subFolder.isEmpty())
        relative += QLatin1Char('/') + subFolder;
    relative += QStringLiteral("/i18n");

    const QDir shared(CommonAppDataFolder() + QLatin1Char('/') + relative);
    const QString sharedStrings = shared.absolutePath() + QLatin1Char('/') + language + QStringLiteral("/Strings");
    if (QDir(sharedStrings).exists())
        return sharedStrings;

    QDir program(QCoreApplication::applicationDirPath());
    program.cd(QStringLiteral("i18n"));
    return program.absolutePath() + QLatin1Char('/') + language + QStringLiteral("/Strings");
}

} // namespace

void InstallTranslations(const QString& applicationFolder, const QString& language, const QStringList& nameFilters,
    const QString& subFolder)
{
    const QDir strings(stringsFolder(applicationFolder, language, subFolder));
    if (!strings.exists())
        return;
    const QStringList filters = nameFilters + QStringList{QStringLiteral("qt_*.qm")};
    const QStringList files = strings.entryList(filters, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : files) {
        // A translator lives as long as the application object.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(strings.absoluteFilePath(name)))
            qWarning("Kitwrangler: translation file %s did not load", qPrintable(name));
        QCoreApplication::installTranslator(translator);
    }
}

QString LanguageDisplayName(const QString& code)
{
    static const struct
    {
        const char* prefix;
        const char* name;
    } names[] = {
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Fran\u00e7ais"},
        {"it", "Italiano"},
        {"es", "Espa\u00f1ol"},
        {"ja", "\u65e5\u672c\u8a9e"},
        {"zh", "\u4e2d\u6587"},
        {"nl", "Nederlands"},
    };
    for (const auto& entry : names) {
        if (code.startsWith(QLatin1String(entry.prefix), Qt::CaseInsensitive))
            return QString::fromUtf8(entry.name);
    }
    return QCoreApplication::translate("KitwranglerApplication", "English");
}

} // namespace Korvane
