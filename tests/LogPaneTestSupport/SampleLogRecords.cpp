/*
 * Fills log records with values derived from the record id and server id alone, so equal arguments
 * give equal records on every run. A shifted key is divided by a different number for most fields
 * before it selects from a fixed list, which makes the columns change at different rates.
 */
#include "tests/LogPaneTestSupport/SampleLogRecords.h"

#include "GuiLib/LogPane/LogFilters.h"

namespace LogPaneTest {

namespace {

template<std::size_t N>
QString pick(const char* const (&texts)[N], int id)
{
    // The unsigned cast keeps the index inside the list even for a negative id.
    return QString::fromLatin1(texts[std::size_t(id) % N]);
}

const char* const kModules[] = {"Flow element", "Server", "Mail receive", "FTP send"};
const char* const kFlows[] = {"Brochures", "Flyers", "Invoices", "Photos"};
const char* const kElements[] = {"Inbox", "Approve", "Archive folder", "Print", "Rename"};
const char* const kOperations[] = {"Moved job to '%1'", "Processing %1", "Could not reach '%1'", "Job arrived"};
const char* const kArguments[] = {"Archive", "page 3 of 12", "ftp.example.com", ""};
const char* const kJobNames[] = {"Spring brochure.pdf", "Flyer A5.pdf", "Invoice 2024-118.xml", "Beach.jpg",
                                 "Price list.xlsx", "Cover.tif"};

} // namespace

QStringList loadedTypes()
{
    return GuiLib::RecentFilter().conditions();
}

QString logTimeText(const QDateTime& time)
{
    // T and Z are quoted literals, so the time is written as it stands, without conversion to
    // another zone.
    return time.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss.zzz'Z'"));
}

LogRecord sampleRecord(unsigned long serverId, int id, const QString& type, const QDateTime& time)
{
    LogRecord record;
    record.id = id;
    record.time = logTimeText(time);
    record.type = type;
    // Each server logs other modules, flows and jobs at the same moment.
    const int key = id + int(serverId % 4) * 11;
    record.module = pick(kModules, key);
    record.operation = pick(kOperations, key / 3);
    // Operation and argument share one index and their lists are equally long, so "Could not reach
    // '%1'" is paired with "ftp.example.com".
    record.argument = pick(kArguments, key / 3);
    record.ticket = QStringLiteral("J%1").arg(key / 7, 5, 10, QLatin1Char('0'));
    record.flow = pick(kFlows, key / 5);
    record.element = pick(kElements, key / 2);
    record.user = QStringLiteral("operator");
    record.file = QLatin1Char('_') + record.ticket + QLatin1Char('_') + pick(kJobNames, key / 7);
    record.serverId = serverId;
    record.timeStamp = uint(time.toSecsSinceEpoch());
    record.serverName = QStringLiteral("Server %1").arg(serverId);
    return record;
}

} // namespace LogPaneTest
