#include "ClientLib/Sources/LogMessageReader.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Logging/LogRecord.h"

#include <QXmlStreamReader>

namespace ClientLib09 {

bool LogMessageReader::read(const QString& message, LogRecord& record)
{
    if (GXmlBounds::exceedsXmlBounds(message))
        return false;
    QXmlStreamReader xml(message);
    if (!xml.readNextStartElement())
        return false;
    const QXmlStreamAttributes attributes = xml.attributes();
    const auto text = [&](const char* name) { return attributes.value(QLatin1String(name)).toString(); };
    // The document must be whole: a broken entry is dropped rather than shown half read.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return false;
    record.time = text("time");
    record.type = text("type");
    record.module = text("module");
    record.operation = text("operation");
    record.argument = text("argument");
    record.ticket = text("ticket");
    record.flow = text("flow");
    record.element = text("element");
    record.user = text("user");
    record.folder = text("folder");
    record.outfolder = text("outfolder");
    record.file = text("file");
    record.outfile = text("outfile");
    QString display;
    uint seconds = 0;
    if (m_dates.read(record.time, display, seconds)) {
        record.time = display;
        record.timeStamp = seconds;
    }
    return true;
}

} // namespace ClientLib09
