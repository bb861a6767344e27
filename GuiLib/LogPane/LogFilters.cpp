#include "GuiLib/LogPane/LogFilters.h"

#include "GuiLib/LogPane/LogTexts.h"

#include "BasicQtGui/Search/SearchStringSplit.h"

#include <algorithm>
#include <limits>

namespace GuiLib {

namespace {

const QLatin1String kSelectColumns("SELECT id, itemtime, type, module, flow, element, file, operation, argument, "
                                   "ticket, user, folder, outfolder, outfile FROM logmessages");

// How many ids one search step asks a server for.
constexpr qint64 kWindowStep = 100000;

bool isPlainTypeName(const QString& name)
{
    if (name.isEmpty())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

bool allPlainTypeNames(const QStringList& types)
{
    return std::all_of(types.begin(), types.end(), isPlainTypeName);
}

// " ( type='a' OR type='b' )"; `types` is not empty.
QString typeCondition(const QStringList& types)
{
    QString text = QLatin1String(" ( type='") + types.first() + QLatin1Char('\'');
    for (qsizetype i = 1; i < types.size(); ++i)
        text += QLatin1String(" OR type='") + types.at(i) + QLatin1Char('\'');
    return text + QLatin1String(" )");
}

int clampedToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The term list that holds a column's terms; -1 for the type column.
int termListOfColumn(int column)
{
    if (column == TimeColumn)
        return TimeTerms;
    if (column == TypeColumn)
        return -1;
    return column - 1;
}

// Set by setIdRange and read by the row query: the window is not started yet.
constexpr int kNotStarted = -1;

} // namespace

QString logTypeName(int type)
{
    switch (type) {
    case -2:
        return QStringLiteral("assert");
    case -1:
        return QStringLiteral("debug");
    case 2:
        return QStringLiteral("warning");
    case 3:
        return QStringLiteral("error");
    case 4:
        return QStringLiteral("start");
    case 5:
        return QStringLiteral("progress");
    case 6:
        return QStringLiteral("end");
    default:
        return QStringLiteral("info");
    }
}

QStringList typeNamesMatching(const QString& word)
{
    static constexpr int kTypeOrder[] = {0, 1, 2, 3, 4, 5, 6, -1, -2};
    QStringList names;
    for (int type : kTypeOrder) {
        const QString name = logTypeName(type);
        if (localizedLogType(name).contains(word, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

bool termsCovered(const QString& first, const QString& second)
{
    const QStringList secondTerms = splitSearchString(second);
    if (secondTerms.isEmpty())
        return true;
    const QStringList firstTerms = splitSearchString(first);
    if (firstTerms.isEmpty())
        return false;
    return std::all_of(firstTerms.begin(), firstTerms.end(), [&](const QString& term) {
        return std::any_of(secondTerms.begin(), secondTerms.end(),
                           [&](const QString& searched) { return term.contains(searched, Qt::CaseInsensitive); });
    });
}

bool termsEquivalent(const QString& first, const QString& second)
{
    return termsCovered(first, second) && termsCovered(second, first);
}

bool matchesAnyFilterText(const QString& text, const QStringList& terms)
{
    if (terms.isEmpty())
        return true;
    return std::any_of(terms.begin(), terms.end(),
                       [&](const QString& term) { return text.contains(term, Qt::CaseInsensitive); });
}

BaseFilter::~BaseFilter() = default;

QString BaseFilter::whereClause() const
{
    return QString();
}

QString BaseFilter::selectQuery(int limit) const
{
    if (!allPlainTypeNames(m_types))
        return QString();
    const QString where = whereClause();
    QString text = kSelectColumns;
    if (!m_types.isEmpty() || !where.isEmpty())
        text += QLatin1String(" WHERE");
    if (!where.isEmpty())
        text += QLatin1Char(' ') + where;
    if (!m_types.isEmpty()) {
        if (!where.isEmpty())
            text += QLatin1String(" AND");
        text += typeCondition(m_types);
    }
    text += QLatin1String(" ORDER BY id");
    if (limit != -1)
        text += QLatin1String(" DESC LIMIT ") + QString::number(limit);
    return text;
}

RecentFilter::RecentFilter()
{
    m_types = QStringList{QStringLiteral("error"), QStringLiteral("warning"), QStringLiteral("info"),
                          QStringLiteral("debug"), QStringLiteral("assert")};
}

QString RecentFilter::whereClause() const
{
    if (m_lastId == -1)
        return QString();
    return QLatin1String("( id>'") + QString::number(m_lastId) + QLatin1String("' )");
}

QString QueryFilter::searchQuery(const QStringList& types, bool count, unsigned long serverId) const
{
    if (types.isEmpty() || !allPlainTypeNames(types))
        return QString();
    const IdWindow window = idWindow(serverId);
    QString text;
    if (count) {
        text = QLatin1String("select count(id) from logmessages WHERE ( id>='") + QString::number(window.minimum)
               + QLatin1String("' AND id<='") + QString::number(window.maximum) + QLatin1String("' )");
    } else {
        qint64 lower = qint64(window.current) - kWindowStep;
        if (lower < window.minimum)
            lower = qint64(window.minimum) - 1;
        text = kSelectColumns + QLatin1String(" WHERE( id>'") + QString::number(lower) + QLatin1String("' AND id<='")
               + QString::number(window.current) + QLatin1String("' )");
    }
    return text + QLatin1String(" AND") + typeCondition(types) + QLatin1String(" ORDER BY id DESC");
}

void QueryFilter::setIdRange(int minimumId, int maximumId, unsigned long serverId)
{
    m_windows.insert(serverId, Window{{minimumId, maximumId, kNotStarted}, false});
}

bool QueryFilter::hasMoreRows(unsigned long serverId)
{
    Window& window = m_windows[serverId];
    IdWindow& ids = window.ids;
    if (ids.maximum == -1 || ids.maximum < ids.minimum)
        return false;
    qint64 bound = ids.maximum;
    if (window.started)
        bound = qint64(ids.current) - kWindowStep;
    window.started = true;
    ids.current = clampedToInt(bound);
    return bound >= ids.minimum;
}

IdWindow QueryFilter::idWindow(unsigned long serverId) const
{
    return m_windows.value(serverId).ids;
}

void QueryFilter::setTypes(const QStringList& allowedTypes)
{
    m_allSearched = false;
    const QStringList typeTerms = splitSearchString(m_columnTexts[TypeColumn]);
    if (typeTerms.isEmpty()) {
        m_types = allowedTypes;
    } else {
        QStringList named;
        for (const QString& term : typeTerms) {
            for (const QString& name : typeNamesMatching(term)) {
                if (!named.contains(name))
                    named.append(name);
            }
        }
        m_types.clear();
        for (const QString& name : std::as_const(named)) {
            if (allowedTypes.contains(name))
                m_types.append(name);
        }
    }
    for (int column = 0; column < LogColumnCount; ++column) {
        const int list = termListOfColumn(column);
        if (list >= 0)
            m_terms[list] = splitSearchString(m_columnTexts[column]);
    }
}

QString QueryFilter::columnText(int column) const
{
    if (column < 0 || column >= LogColumnCount)
        return QString();
    return m_columnTexts[column];
}

void QueryFilter::setColumnText(int column, const QString& text)
{
    if (column >= 0 && column < LogColumnCount)
        m_columnTexts[column] = text;
}

QStringList QueryFilter::columnValues(int termList) const
{
    if (termList < 0 || termList >= LogTermListCount)
        return QStringList();
    return m_terms[termList];
}

bool QueryFilter::hasNoSearchTerms() const
{
    return std::all_of(m_columnTexts.begin(), m_columnTexts.end(),
                       [](const QString& text) { return splitSearchString(text).isEmpty(); });
}

bool QueryFilter::isWithin(const QueryFilter& searched) const
{
    for (int column = 0; column < LogColumnCount; ++column) {
        if (!termsCovered(m_columnTexts[column], searched.m_columnTexts[column]))
            return false;
    }
    return true;
}

bool QueryFilter::isEquivalent(const QueryFilter& other) const
{
    for (int column = 0; column < LogColumnCount; ++column) {
        if (!termsEquivalent(m_columnTexts[column], other.m_columnTexts[column]))
            return false;
    }
    return true;
}

} // namespace GuiLib
