/*
 * Points the process at the client's settings and data folder, then reads and writes filter files
 * and the id list there. A Bench has to exist before the free functions run, because both
 * locations are found without a path being passed in.
 */
#include "FilterTestSupport.h"

#include "Client/Shell/ApplicationDataPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace FilterTest {

namespace {

const QString kIdsKey = QStringLiteral("FilterPane/CustomFilterIds");

} // namespace

Bench::Bench()
{
    // A default-constructed QSettings derives its storage place from these two names.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
}

QString Bench::dataFolder()
{
    return Client09::applicationDataPath();
}

void Bench::clear()
{
    QSettings().clear();
    QDir folder(dataFolder());
    // entryList() returns a finished list, so removing files does not disturb the loop. Files of
    // any extension go; subfolders stay.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

QString filterId(int number)
{
    // Padded to twelve decimal digits: 7 gives {00000000-0000-4000-8000-000000000007}.
    return QStringLiteral("{00000000-0000-4000-8000-%1}").arg(number, 12, 10, QLatin1Char('0'));
}

QByteArray filterXml(const QString& name, const QByteArray& content)
{
    // Only the name is escaped; the content goes in as it is, so a caller can also build malformed
    // documents.
    return "<!DOCTYPE Root>\n<Root FilterName=\"" + name.toHtmlEscaped().toUtf8() + "\">\n" + content + "</Root>\n";
}

QString writeFilterFile(const QString& id, const QByteArray& bytes)
{
    const QString path = Bench::dataFolder() + QLatin1Char('/') + id + QStringLiteral(".xml");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setFilterIds(const QString& list)
{
    QSettings().setValue(kIdsKey, list);
}

QString filterIdsSetting()
{
    return QSettings().value(kIdsKey).toString();
}

} // namespace FilterTest
