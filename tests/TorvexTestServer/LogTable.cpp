#include "tests/TorvexTestServer/LogTable.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QXmlStreamReader>

#include <array>

namespace TorvexTestServer {

namespace {

// The attributes of a log entry, in the table's column order after the id; "itemtime" is the
// entry's "time".
constexpr std::array<const char *, 13> kAttributes = {"time",   "type",   "module", "flow",   "element",
                                                      "file",   "operation", "argument", "ticket", "user",
                                                      "folder", "outfolder", "outfile"};

const char *const kCreateTable = "CREATE TABLE logmessages (id INTEGER, itemtime TEXT, type TEXT, module TEXT, "
                                 "flow TEXT, element TEXT, file TEXT, operation TEXT, argument TEXT, ticket TEXT, "
                                 "user TEXT, folder TEXT, outfolder TEXT, outfile TEXT)";
const char *const kInsert = "INSERT INTO logmessages VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

QAtomicInt tableCounter;

// The attribute values of a well-formed "LogMessage" element; empty when the text is not one.
QList<QString> entryValues(const QString &message)
{
    QXmlStreamReader reader(message);
    QList<QString> values;
    while (reader.readNext() != QXmlStreamReader::Invalid && reader.tokenType() != QXmlStreamReader::EndDocument) {
        if (reader.isStartElement() && values.isEmpty()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const char *name : kAttributes)
                values << attributes.value(QLatin1String(name)).toString();
        }
    }
    return reader.hasError() ? QList<QString>() : values;
}

// A connection of the calling thread to the shared in-memory database, removed when it goes.
class ThreadConnection
{
public:
    explicit ThreadConnection(const QString &uri)
        : m_name(QStringLiteral("%1-%2").arg(uri).arg(quintptr(QThread::currentThreadId())))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        database.setDatabaseName(uri);
        m_open = database.open();
    }
    ~ThreadConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ThreadConnection(const ThreadConnection &) = delete;
    ThreadConnection &operator=(const ThreadConnection &) = delete;

    bool isOpen() const { return m_open; }
    const QString &name() const { return m_name; }

private:
    QString m_name;
    bool m_open = false;
};

} // namespace

LogTable::LogTable()
    : m_uri(QStringLiteral("file:torvexlog%1?mode=memory&cache=shared").arg(tableCounter.fetchAndAddRelaxed(1)))
    , m_keeper(m_uri + QStringLiteral("-keeper"))
{
    QSqlDatabase keeper = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_keeper);
    keeper.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    keeper.setDatabaseName(m_uri);
    keeper.open();
}

LogTable::~LogTable()
{
    QSqlDatabase::database(m_keeper, false).close();
    QSqlDatabase::removeDatabase(m_keeper);
}

const LogMessageFixture *LogTable::message(int id) const
{
    const auto found = m_indexById.constFind(id);
    return found == m_indexById.constEnd() ? nullptr : &m_loaded.at(*found);
}

bool LogTable::fill(const QString &connection, const QList<LogMessageFixture> &messages, QString *error)
{
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    QSqlQuery query(database);
    query.exec(QStringLiteral("DROP TABLE IF EXISTS logmessages"));
    if (!query.exec(QLatin1String(kCreateTable))) {
        *error = query.lastError().text();
        return false;
    }
    database.transaction();
    query.prepare(QLatin1String(kInsert));
    m_indexById.clear();
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const LogMessageFixture &message = messages.at(i);
        m_indexById.insert(message.id, i);
        const QList<QString> values = entryValues(message.message);
        query.bindValue(0, message.id);
        for (int column = 0; column < int(kAttributes.size()); ++column)
            query.bindValue(column + 1, values.isEmpty() ? QVariant() : QVariant(values.at(column)));
        if (!query.exec()) {
            *error = query.lastError().text();
            database.rollback();
            return false;
        }
    }
    database.commit();
    m_loaded = messages;
    m_filled = true;
    return true;
}

LogQueryResult LogTable::run(int kind, const QString &queryText, const QList<LogMessageFixture> &messages)
{
    LogQueryResult result;
    const ThreadConnection connection(m_uri);
    if (!connection.isOpen()) {
        result.error = QStringLiteral("The log database cannot be opened");
        return result;
    }
    if ((!m_filled || !m_loaded.isSharedWith(messages)) && !fill(connection.name(), messages, &result.error))
        return result;
    QSqlQuery query(QSqlDatabase::database(connection.name(), false));
    query.setForwardOnly(true);
    if (!query.exec(queryText)) {
        result.error = query.lastError().text();
        return result;
    }
    while (query.next()) {
        result.anyRow = true;
        if (kind == 0 || kind == 1) {
            const int idColumn = query.record().indexOf(QStringLiteral("id"));
            result.ids << query.value(idColumn < 0 ? 0 : idColumn).toInt();
        } else {
            const QVariant first = query.value(0);
            result.number = first.isNull() ? -1 : first.toInt();
            break;
        }
    }
    result.ok = true;
    return result;
}

} // namespace TorvexTestServer
