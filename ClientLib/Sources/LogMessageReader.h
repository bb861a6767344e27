#pragma once

#include "ClientLib/Sources/AnswerDateTime.h"

#include <QString>

struct LogRecord;

namespace ClientLib09 {

// Fills a log record from one server log entry, an XML document whose element carries the entry
// as attributes; the time becomes seconds since 1970 and the locale's short text.
class LogMessageReader
{
public:
    // False, with the record partly filled, when the message is not a well-formed document or is
    // past the bounds of outside XML (GXmlBounds::exceedsXmlBounds).
    bool read(const QString& message, LogRecord& record);

private:
    AnswerDateReader m_dates;
};

} // namespace ClientLib09
