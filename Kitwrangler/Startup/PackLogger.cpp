#include "Kitwrangler/Startup/PackLogger.h"

#include <QDateTime>
#include <QFile>

namespace Korvane {

PackLogger::PackLogger(const QString& path, int level)
    : m_path(path)
    , m_level(level)
{
}

void PackLogger::Log(int level, const QString& message, const QString& context, const QString& source)
{
    Q_ASSERT_X(false, "PackLogger::Log", "the four-argument form is not used by this program");
    Q_UNUSED(source);
    Log(level, message, context);
}

void PackLogger::Log(int level, const QString& message, const QString& context)
{
    Q_UNUSED(context);
    if (level < m_level)
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz: ")) + message
        + QLatin1Char('\n');
    QByteArray bytes = line.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    file.write(bytes);
}

} // namespace Korvane
