#pragma once

#include "tests/TorvexTestServer/Fixture.h"

#include <QHash>
#include <QList>
#include <QString>

namespace TorvexTestServer {

// What one log query gave: the ids of the rows (kinds 0 and 1), or the first value of the first
// row (kinds 2, 4 and 5; -1 when it is NULL or there is no row), and whether there was a row.
struct LogQueryResult
{
    bool ok = false;
    QString error;
    QList<int> ids;
    int number = -1;
    bool anyRow = false;
};

// The server's log as an SQLite table "logmessages" in memory, through Qt's SQLite driver, so that
// every query text the client sends runs for real. The columns are those of a log entry (id,
// itemtime, type, module, flow, element, file, operation, argument, ticket, user, folder,
// outfolder, outfile), read from each fixture message's attributes; a message that is not
// well-formed keeps only its id there, and the server still hands out its raw text.
//
// The table follows the fixture's message list: it is filled anew whenever the list given to
// run() is not the one it was filled from (Qt's lists share their data until one is changed, so
// a changed list is a different one). Callers serialise all use (the server's fixture mutex); the
// connections' threads each open their own connection to the shared in-memory database, which a
// connection of the thread that made the table keeps alive.
class LogTable
{
public:
    LogTable();
    ~LogTable();
    LogTable(const LogTable &) = delete;
    LogTable &operator=(const LogTable &) = delete;

    // Runs `query` over `messages`. Kinds 0 and 1 give rows, 2 a number (the count), 3 whether a
    // row exists, 4 and 5 a number (the lowest or highest id).
    LogQueryResult run(int kind, const QString &query, const QList<LogMessageFixture> &messages);

    // The fixture message with this id as the table was last filled; null when there is none.
    const LogMessageFixture *message(int id) const;

private:
    bool fill(const QString &connection, const QList<LogMessageFixture> &messages, QString *error);

    QString m_uri;
    QString m_keeper;
    QList<LogMessageFixture> m_loaded;
    QHash<int, qsizetype> m_indexById;
    bool m_filled = false;
};

} // namespace TorvexTestServer
