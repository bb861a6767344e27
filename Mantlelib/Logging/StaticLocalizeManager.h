#pragma once

#include "Mantlelib/Logging/LogRecord.h"

#include <QString>

namespace QVCore {

// Display texts of log records, translated in the context the caller names ("Logging" for log
// texts): the translation source texts are the type names' display forms and the server's own
// module names, message texts and arguments.
class StaticLocalizeManager
{
public:
    // A time in the log form "yyyy-MM-ddThh:mm:ss.zzzZ" as the interface's locale writes it in short
    // (gflShortDateTimeText); any other text unchanged.
    static QString getLocalizedTime(const QString& time);
    // "info" gives "Info", "warning" "Warning" and so on for the eight log types; other names are
    // translated as they are.
    static QString getLocalizedType(const QString& type, const QString& context);
    static QString getLocalizedModule(const QString& module, const QString& context);
    static QString getLocalizedArgument(const QString& text, const QString& context);
    // The message: the translated operation text with every "%1" replaced by the argument; without
    // "%1" a non-empty argument follows after ": ", and an empty operation gives the argument alone.
    static QString getMessage(const LogRecord& record, const QString& context);
};

} // namespace QVCore
