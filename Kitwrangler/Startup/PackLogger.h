#pragma once

#include "Kitwrangler/Startup/LogInterface.h"

namespace Korvane {

// The sink behind the log option: appends "hh:mm:ss.zzz: <message>" lines in UTF-8 to a file,
// for messages at or above its threshold. The file is opened and closed for every line, so several
// sinks and processes may append to one file; a file that cannot be opened loses the line.
class PackLogger : public ILogInterface
{
public:
    PackLogger(const QString& path, int level);

    void SetLevel(int level) { m_level = level; }
    int Level() const { return m_level; }

    void Log(int level, const QString& message, const QString& context, const QString& source) override;
    void Log(int level, const QString& message, const QString& context) override;

private:
    QString m_path;
    int m_level;
};

} // namespace Korvane
