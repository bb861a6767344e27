#pragma once

#include "Mantlelib/Logging/LogRecord.h"

#include <QDateTime>
#include <QStringList>

// Log records for tests and benchmarks.
namespace LogPaneTest {

// The types the log model loads: "error", "warning", "info", "debug", "assert".
QStringList loadedTypes();

// The log form of a time: "yyyy-MM-ddThh:mm:ss.zzzZ".
QString logTimeText(const QDateTime& time);

// A message of `serverId` with the given id, type and time. The other texts vary with the id and
// the server, a few of each: module ("Flow element", "Server", "Mail receive", "FTP send"), flow ("Brochures",
// "Flyers", "Invoices", "Photos"), element, job file "_J<id>_<name>", and a message whose operation
// holds "%1" with an argument.
LogRecord sampleRecord(unsigned long serverId, int id, const QString& type, const QDateTime& time);

} // namespace LogPaneTest
