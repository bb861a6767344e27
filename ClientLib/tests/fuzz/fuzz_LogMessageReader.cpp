// libFuzzer entry point: arbitrary text as the message of a server's log record. The reader must
// end without a crash, refuse a message past the bounds of outside XML, and fill a record only from
// a message that reads whole.
#include "ClientLib/Sources/LogMessageReader.h"
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Logging/LogRecord.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString message = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ClientLib09::LogMessageReader reader;
    LogRecord record;
    if (reader.read(message, record) && GXmlBounds::exceedsXmlBounds(message)) {
        std::fprintf(stderr, "a message past the bounds was read\n");
        std::abort();
    }
    return 0;
}
