#pragma once

#include "Mantlelib/Logging/LogRecord.h"

#include <QString>

// A log record's parts as the log pane shows them, localized in the context "Logging" (the
// context of every log text) by the core library.
namespace GuiLib {

QString localizedLogTime(const QString& time);
QString localizedLogType(const QString& type);
QString localizedLogModule(const QString& module);
QString localizedLogMessage(const LogRecord& record);

} // namespace GuiLib
