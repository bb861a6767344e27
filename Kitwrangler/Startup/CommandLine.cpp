#include "Kitwrangler/Startup/CommandLine.h"

#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Startup/RunOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace Korvane {

CommandLine::CommandLine(RunOptions& options)
    : m_options(options)
{
}

CommandLine::~CommandLine() = default;

void CommandLine::ParseArgument(const QString& argument)
{
    const QString prefix = QStringLiteral("--");
    if (!argument.startsWith(prefix)) {
        QueueIfPack(argument);
        return;
    }
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0)
        HandleOption(argument.mid(prefix.size()), QString());
    else if (equals > prefix.size())
        HandleOption(argument.mid(prefix.size(), equals - prefix.size()), argument.mid(equals + 1));
}

void CommandLine::HandleOption(const QString& key, const QString& value)
{
    if (key == QLatin1String("lang")) {
        SetDefaultLanguage(value);
    } else if (key == QLatin1String("app")) {
        m_options.applicationName = value;
    } else if (key == QLatin1String("appversion")) {
        m_options.applicationVersion = value;
    } else if (key == QLatin1String("appminorversion")) {
        m_options.applicationMinorVersion = value;
    } else if (key == QLatin1String("showonly")) {
        m_options.showOnly = value;
    } else if (key == QLatin1String("discover")) {
        discover(value);
    } else if (key == QLatin1String("log")) {
        if (!value.isEmpty())
            m_sinks.push_back(std::make_unique<PackLogger>(value, m_options.silent ? LogLevelError : LogLevelInfo));
        LogMessage(LogLevelInfo, QObject::tr("Log is set"));
    } else if (key == QLatin1String("silent")) {
        m_options.silent = true;
        if (PackLogger* sink = LogSink())
            sink->SetLevel(LogLevelError);
    } else if (key == QLatin1String("uninstall")) {
        m_options.uninstall = true;
    } else if (key == QLatin1String("upgradeto")) {
        m_options.upgradeManifestPath = value;
    } else if (key == QLatin1String("select")) {
        m_options.selectPatterns.append(value);
    } else if (key == QLatin1String("deselect")) {
        m_options.deselectPatterns.append(value);
    } else if (key == QLatin1String("parenthwnd")) {
        bool ok = false;
        const qulonglong handle = value.toULongLong(&ok, 10);
        m_options.parentWindowHandle = ok ? WId(handle) : 0;
    }
}

bool CommandLine::QueueIfPack(const QString& path)
{
    if (!m_innerPacks.contains(path)) {
        QVector<Pack> inner;
        if (!ReadPackOrMultiPack(path, inner))
            return false;
        if (!inner.isEmpty()) {
            QStringList& paths = m_innerPacks[path];
            for (const Pack& pack : std::as_const(inner))
                paths.append(pack.Path());
        }
    }
    m_queue.append(path);
    m_windowMode = false;
    return true;
}

void CommandLine::discover(const QString& location)
{
    m_options.discover = true;
    m_windowMode = false;
    const QFileInfo given(location);
    const QDir folder(given.exists() && !given.isDir() ? given.absolutePath() : location);
    if (!folder.exists())
        return;
    const QFileInfoList files = folder.entryInfoList(
        {QStringLiteral("*.zelmpack"), QStringLiteral("*.zelpack")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        if (!QueueIfPack(file.absoluteFilePath()))
            LogMessage(LogLevelNotAPack, QObject::tr("%1 is not a pack!").arg(file.fileName()));
    }
}

} // namespace Korvane
