#include "Client/MessagesPane/ClientLogProvider.h"

#include "ClientLib/Sources/ServerProxy.h"
#include "GuiLib/LogPane/LogTexts.h"
#include "Mantlelib/Files/StaticFileManager.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

#include <functional>

using ClientLib09::ServerProxy;
using GuiLib::QueryFilter;
using GuiLib::RecentFilter;

namespace Client09 {

namespace {

QList<ulong> servers()
{
    return ServerProxy::instance()->connectionIds();
}

QString minimumIdQuery()
{
    return QStringLiteral("select min(id) from logmessages");
}

QString maximumIdQuery()
{
    return QStringLiteral("select max(id) from logmessages");
}

// Adds a server's query unless the filter refused to build one (an empty text is never sent).
void addQuery(QMap<ulong, QString>& queries, ulong server, const QString& text)
{
    if (!text.isEmpty())
        queries.insert(server, text);
}

} // namespace

bool ClientLogProvider::canRefresh()
{
    return !m_fetchingPage;
}

int ClientLogProvider::fetchNext(RecentFilter& recentFilter, bool newerOnly, QList<LogRecord>& out)
{
    out.clear();
    if (m_fetchingPage)
        return 0;
    QMap<ulong, QString> queries;
    QSet<ulong> newestFirst;
    for (const ulong server : servers()) {
        const auto remembered = m_lastIds.constFind(server);
        const bool newer = newerOnly && remembered != m_lastIds.constEnd();
        recentFilter.setLastId(newer ? *remembered : -1);
        addQuery(queries, server, recentFilter.selectQuery(newer ? -1 : kFirstLoadLimit));
        if (!newer)
            newestFirst.insert(server);
    }
    QMap<ulong, QList<LogRecord>> answers;
    if (!queries.isEmpty())
        ServerProxy::instance()->getLogRecords(queries, answers);
    // Each server's block goes in oldest first: a first-load text answers newest first, also
    // for a server asked with it during a refresh. The blocks of a first load stand in descending
    // server id, those of a refresh in ascending server id.
    for (auto answer = answers.begin(); answer != answers.end(); ++answer) {
        QList<LogRecord>& block = answer.value();
        if (block.isEmpty())
            continue;
        if (newestFirst.contains(answer.key()))
            std::reverse(block.begin(), block.end());
        int& last = m_lastIds[answer.key()];
        for (const LogRecord& record : std::as_const(block))
            last = qMax(last, record.id);
        if (newerOnly)
            out.append(block);
        else
            out = block + out;
    }
    return 0;
}

int ClientLogProvider::fetchPrevious(QueryFilter& queryFilter, const RecentFilter&, int& examined, int total,
                                     LogRecord& lastExamined, QList<LogRecord>& out)
{
    out.clear();
    QMap<ulong, QString> queries;
    for (const ulong server : servers())
        addQuery(queries, server, queryFilter.searchQuery(queryFilter.conditions(), false, server));
    m_fetchingPage = true;
    QMap<ulong, QList<LogRecord>> answers;
    if (!queries.isEmpty())
        ServerProxy::instance()->getLogRecords(queries, answers);

    int seen = 0;
    for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer) {
        for (const LogRecord& record : answer.value()) {
            if (++seen % kRecordsBetweenEvents == 0) {
                QCoreApplication::processEvents();
                if (queryFilter.phase() == QueryFilter::Aborting) {
                    m_fetchingPage = false;
                    out.clear();
                    return kAborted;
                }
            }
            lastExamined = record;
            ++examined;
            if (matchesRecord(queryFilter, record)) {
                out.append(record);
                if (out.size() == kPageLimit)
                    break;
            }
        }
    }
    m_fetchingPage = false;
    if (examined == total)
        queryFilter.setAllSearched(true);
    return 0;
}

int ClientLogProvider::countMessages(const QueryFilter& queryFilter, const RecentFilter&)
{
    int sum = 0;
    for (const ulong server : servers()) {
        const QString text = queryFilter.searchQuery(queryFilter.conditions(), true, server);
        if (text.isEmpty())
            continue;
        const int count = ServerProxy::instance()->getLogRecordCount(text, server);
        if (count > 0)
            sum += count;
    }
    return sum;
}

bool ClientLogProvider::refreshLoaded()
{
    for (auto entry = m_lastIds.cbegin(); entry != m_lastIds.cend(); ++entry) {
        const QString text = QStringLiteral("select * from logmessages where id = '%1'").arg(entry.value());
        if (!ServerProxy::instance()->hasLogRecords(text, entry.key())) {
            m_lastIds.clear();
            return false;
        }
    }
    return true;
}

int ClientLogProvider::boundaryId(bool minimum)
{
    if (m_lastIds.isEmpty())
        return -1;
    return ServerProxy::instance()->getLogRecordId(minimum ? minimumIdQuery() : maximumIdQuery(), minimum,
                                                   m_lastIds.firstKey());
}

void ClientLogProvider::queryIdRanges(QueryFilter& queryFilter, const RecentFilter& recentFilter)
{
    queryFilter.setTypes(recentFilter.conditions());
    for (const ulong server : servers()) {
        const int lowest = ServerProxy::instance()->getLogRecordId(minimumIdQuery(), true, server);
        const int highest = ServerProxy::instance()->getLogRecordId(maximumIdQuery(), false, server);
        queryFilter.setIdRange(lowest, highest, server);
    }
}

int ClientLogProvider::lastConnectionId()
{
    return m_lastIds.isEmpty() ? 0 : m_lastIds.first();
}

bool ClientLogProvider::matchesRecord(const QueryFilter& queryFilter, const LogRecord& record)
{
    using namespace GuiLib;
    // The texts are made only for the lists that hold terms: most searches fill one or two.
    const struct
    {
        LogTermList list;
        std::function<QString()> text;
    } fields[] = {{ElementTerms, [&] { return record.element; }},
                  {FlowTerms, [&] { return record.flow; }},
                  {JobTerms, [&] { return QVCore::StaticFileManager::fileNameWithoutPrefix(record.file); }},
                  {MessageTerms, [&] { return localizedLogMessage(record); }},
                  {ModuleTerms, [&] { return localizedLogModule(record.module); }}};
    bool anyTerms = false;
    for (const auto& field : fields) {
        const QStringList terms = queryFilter.columnValues(field.list);
        if (terms.isEmpty())
            continue;
        anyTerms = true;
        if (matchesAnyFilterText(field.text(), terms))
            return true;
    }
    return !anyTerms;
}

bool ClientLogProvider::anyConnection(QueryFilter& queryFilter)
{
    bool any = false;
    for (const ulong server : servers())
        any = queryFilter.hasMoreRows(server) || any;
    return any;
}

} // namespace Client09
