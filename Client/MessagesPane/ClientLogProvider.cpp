#include "Client/MessagesPane/ClientLogProvider.h"

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ServerAnswers.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "GuiLib/LogPane/LogTexts.h"
#include "Mantlelib/Files/StaticFileManager.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <utility>

using ClientLib09::LogQueryAnswer;
using ClientLib09::LogQueryKind;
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

QString existenceQuery(int id)
{
    return QStringLiteral("select * from logmessages where id = '%1'").arg(id);
}

} // namespace

ClientLogProvider::ClientLogProvider()
    : m_recentAnswers(new ClientLib09::ServerAnswers(this))
    , m_searchAnswers(new ClientLib09::ServerAnswers(this))
{
}

ClientLogProvider::~ClientLogProvider() = default;

void ClientLogProvider::requestRecent(RecentFilter& recentFilter, bool newerOnly)
{
    askRecent(recentFilter, newerOnly, servers());
}

void ClientLogProvider::requestRecentAgain(RecentFilter& recentFilter, bool newerOnly)
{
    QList<ulong> unanswered = servers();
    unanswered.removeIf([this](ulong server) { return !m_unanswered.contains(server); });
    askRecent(recentFilter, newerOnly, unanswered);
}

QStringList ClientLogProvider::unansweredSources() const
{
    QStringList names;
    for (const ulong server : servers()) {
        if (!m_unanswered.contains(server))
            continue;
        const ConnectionInfo connection(server);
        const QString name = connection.serverName();
        names << (name.isEmpty() ? QStringLiteral("%1:%2").arg(connection.host()).arg(connection.port()) : name);
    }
    return names;
}

// A server whose recent question got no answer can be asked again once it is connected.
void ClientLogProvider::connectionChanged(ulong server)
{
    if (m_unanswered.contains(server) && ServerProxy::instance()->isConnected(server))
        emit sourceBack();
}

// Per server, in the order its query thread answers them: the boundaries, whether the last
// message delivered is still there, then the messages; the last answer ends the server's question.
void ClientLogProvider::askRecent(RecentFilter& recentFilter, bool newerOnly, const QList<ulong>& asked)
{
    // The engine asked now tells when its servers come back.
    connect(ServerProxy::instance(), &ServerProxy::connectionChanged, this, &ClientLogProvider::connectionChanged,
        Qt::UniqueConnection);
    for (const ulong server : asked) {
        if (m_recentAsked.contains(server))
            continue;
        const auto remembered = m_lastIds.constFind(server);
        const bool newer = newerOnly && remembered != m_lastIds.constEnd();
        recentFilter.setLastId(newer ? *remembered : -1);
        const QString text = recentFilter.selectQuery(newer ? -1 : kFirstLoadLimit);
        // The filter refused to build one: an empty text is never sent.
        if (text.isEmpty())
            continue;
        const quint64 generation = m_generation;
        m_recentAsked.insert(server, generation);
        const auto boundary = [this](const LogQueryAnswer& answer) { boundaryAnswered(answer); };
        m_recentAnswers->queryLog(server, LogQueryKind::LowestId, minimumIdQuery(), boundary);
        m_recentAnswers->queryLog(server, LogQueryKind::HighestId, maximumIdQuery(), boundary);
        if (newer) {
            m_recentAnswers->queryLog(server, LogQueryKind::Exists, existenceQuery(*remembered),
                [this, generation](const LogQueryAnswer& answer) {
                    // Only a server that says so makes the rows go; one that did not answer keeps them.
                    if (generation != m_generation || !answer.answered || answer.exists)
                        return;
                    m_lastIds.clear();
                    ++m_generation;
                    emit loadedGone();
                });
        }
        m_recentAnswers->queryLog(server, LogQueryKind::Records, text,
            [this, firstLoad = !newer, generation](
                const LogQueryAnswer& answer) { recentAnswered(answer, firstLoad, generation); });
    }
}

bool ClientLogProvider::isLoading() const
{
    return !m_recentAsked.isEmpty();
}

void ClientLogProvider::recentAnswered(const LogQueryAnswer& answer, bool firstLoad, quint64 generation)
{
    const auto asked = m_recentAsked.constFind(answer.serverId);
    if (asked != m_recentAsked.constEnd() && *asked == generation)
        m_recentAsked.erase(asked);
    // Asked before the delivered messages were forgotten.
    if (generation != m_generation) {
        emit recentArrived({}, firstLoad);
        return;
    }
    // No answer is no news: nothing was delivered, and the server is told as not answering.
    if (!answer.answered) {
        m_unanswered.insert(answer.serverId);
        emit recentUnanswered(firstLoad);
        return;
    }
    m_unanswered.remove(answer.serverId);
    QList<LogRecord> block = answer.records;
    // A first-load text answers newest first, also for a server asked with it during a refresh.
    if (firstLoad)
        std::reverse(block.begin(), block.end());
    if (!block.isEmpty()) {
        int& last = m_lastIds[answer.serverId];
        for (const LogRecord& record : std::as_const(block))
            last = qMax(last, record.id);
    }
    emit recentArrived(block, firstLoad);
}

void ClientLogProvider::boundaryAnswered(const LogQueryAnswer& answer)
{
    if (!answer.answered)
        return;
    QPair<int, int>& boundaries = m_boundaries[answer.serverId];
    int& boundary = answer.kind == LogQueryKind::LowestId ? boundaries.first : boundaries.second;
    if (std::exchange(boundary, answer.number) != answer.number)
        emit boundaryChanged();
}

void ClientLogProvider::askSearch(const QMap<ulong, QString>& queries, LogQueryKind kind,
                                  const std::function<void(const LogQueryAnswer&)>& answered)
{
    m_searchAnswers->forget();
    m_searchWaiting = int(queries.size());
    if (queries.isEmpty()) {
        emit searchAnswered();
        return;
    }
    for (auto query = queries.constBegin(); query != queries.constEnd(); ++query) {
        m_searchAnswers->queryLog(query.key(), kind, query.value(), [this, answered](const LogQueryAnswer& answer) {
            answered(answer);
            searchAnswerTaken();
        });
    }
}

void ClientLogProvider::searchAnswerTaken()
{
    if (--m_searchWaiting == 0)
        emit searchAnswered();
}

void ClientLogProvider::cancelSearch()
{
    m_searchAnswers->forget();
    m_searchWaiting = 0;
    m_page.clear();
}

// Two questions per server: its lowest and its highest id. A server that does not answer gets
// the range -1, -1.
void ClientLogProvider::requestIdRanges()
{
    m_idRanges.clear();
    m_searchAnswers->forget();
    const QList<ulong> asked = servers();
    m_searchWaiting = int(asked.size()) * 2;
    if (asked.isEmpty()) {
        emit searchAnswered();
        return;
    }
    for (const ulong server : asked) {
        m_idRanges.insert(server, {-1, -1});
        const auto answered = [this](const LogQueryAnswer& answer) {
            QPair<int, int>& range = m_idRanges[answer.serverId];
            (answer.kind == LogQueryKind::LowestId ? range.first : range.second) = answer.number;
            searchAnswerTaken();
        };
        m_searchAnswers->queryLog(server, LogQueryKind::LowestId, minimumIdQuery(), answered);
        m_searchAnswers->queryLog(server, LogQueryKind::HighestId, maximumIdQuery(), answered);
    }
}

void ClientLogProvider::takeIdRanges(QueryFilter& queryFilter, const RecentFilter& recentFilter)
{
    queryFilter.setTypes(recentFilter.conditions());
    for (auto range = m_idRanges.constBegin(); range != m_idRanges.constEnd(); ++range)
        queryFilter.setIdRange(range->first, range->second, range.key());
}

void ClientLogProvider::requestCount(const QueryFilter& queryFilter, const RecentFilter&)
{
    m_count = 0;
    QMap<ulong, QString> queries;
    for (const ulong server : servers()) {
        const QString text = queryFilter.searchQuery(queryFilter.conditions(), true, server);
        if (!text.isEmpty())
            queries.insert(server, text);
    }
    askSearch(queries, LogQueryKind::Count, [this](const LogQueryAnswer& answer) {
        if (answer.number > 0)
            m_count += answer.number;
    });
}

int ClientLogProvider::takeCount()
{
    return m_count;
}

void ClientLogProvider::requestPage(const QueryFilter& queryFilter, const RecentFilter&)
{
    m_page.clear();
    QMap<ulong, QString> queries;
    for (const ulong server : servers()) {
        const QString text = queryFilter.searchQuery(queryFilter.conditions(), false, server);
        if (!text.isEmpty())
            queries.insert(server, text);
    }
    askSearch(queries, LogQueryKind::Records,
              [this](const LogQueryAnswer& answer) { m_page.insert(answer.serverId, answer.records); });
}

int ClientLogProvider::takePage(QueryFilter& queryFilter, int& examined, int total, LogRecord& lastExamined,
                                QList<LogRecord>& out)
{
    out.clear();
    const QMap<ulong, QList<LogRecord>> answers = std::exchange(m_page, {});
    int seen = 0;
    for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer) {
        for (const LogRecord& record : answer.value()) {
            if (++seen % kRecordsBetweenEvents == 0) {
                QCoreApplication::processEvents();
                if (queryFilter.phase() == QueryFilter::Aborting) {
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
    if (examined == total)
        queryFilter.setAllSearched(true);
    return 0;
}

int ClientLogProvider::boundaryId(bool minimum)
{
    if (m_lastIds.isEmpty())
        return -1;
    const QPair<int, int> boundaries = m_boundaries.value(m_lastIds.firstKey(), {-1, -1});
    return minimum ? boundaries.first : boundaries.second;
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
