#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

// Filters of the log pane and the query texts they build for a server's "logmessages" table.
// The texts are plain concatenations without quoting: only constants, decimal numbers and
// admitted type names reach them, and a type name that is not a plain lower-case word makes the
// whole text empty (no query) instead of being written into it. Main thread only.
namespace GuiLib {

// The columns of the log table, in order.
enum LogColumn {
    TimeColumn = 0,
    TypeColumn,
    ModuleColumn,
    FlowColumn,
    ElementColumn,
    JobPrefixColumn,
    JobColumn,
    MessageColumn,
    LogColumnCount
};

// The term lists of a query filter: one per searchable column other than the type.
enum LogTermList {
    TimeTerms = 0,
    ModuleTerms,
    FlowTerms,
    ElementTerms,
    JobPrefixTerms,
    JobTerms,
    MessageTerms,
    LogTermListCount
};

// The name of a type number: -2 "assert", -1 "debug", 0 and 1 "info", 2 "warning", 3 "error",
// 4 "start", 5 "progress", 6 "end", anything else "info".
QString logTypeName(int type);

// The type names whose localized name contains `word` (case-insensitive), tried in the order of
// the type numbers 0..6, -1, -2 ("info" can come twice).
QStringList typeNamesMatching(const QString& word);

// Whether a column with the search text `first` is covered by a searched column with `second`:
// true when `second` has no terms; false when only `first` has none; otherwise every term of
// `first` must contain (case-insensitive) a term of `second`. Terms come from splitSearchString.
bool termsCovered(const QString& first, const QString& second);
// termsCovered both ways.
bool termsEquivalent(const QString& first, const QString& second);
// True when `terms` is empty or `text` contains (case-insensitive) one of them.
bool matchesAnyFilterText(const QString& text, const QStringList& terms);

// What a filter admits: a type list, and a condition on ids that derived filters give.
class BaseFilter
{
public:
    BaseFilter() = default;
    BaseFilter(const BaseFilter&) = default;
    BaseFilter& operator=(const BaseFilter&) = default;
    virtual ~BaseFilter();

    // A condition on ids without the word WHERE; the base has none (empty text).
    virtual QString whereClause() const;

    // The admitted type names.
    QStringList conditions() const { return m_types; }

    // The query that loads messages, oldest first; with a limit (not -1) newest first and at most
    // that many.
    QString selectQuery(int limit) const;

protected:
    QStringList m_types;
};

// The messages loaded without a search: the types "error", "warning", "info", "debug", "assert"
// after the largest id already loaded from the server being asked (-1: none yet).
class RecentFilter : public BaseFilter
{
public:
    RecentFilter();

    QString whereClause() const override;

    int lastId() const { return m_lastId; }
    void setLastId(int id) { m_lastId = id; }

private:
    int m_lastId = -1;
};

// The ids of one server's table that a search walks: minimum and maximum id, and the current
// upper bound (-1: not started). A window that was never set reads as 0, 0, 0.
struct IdWindow
{
    int minimum = 0;
    int maximum = 0;
    int current = 0;
};

// The state of one database search: the user's input per column, the types and terms resolved
// from it, and per server the window of ids still to search.
class QueryFilter : public BaseFilter
{
public:
    // The phases of a search, kept here by the log model; a provider that works long on one step
    // reads Aborting to give up.
    enum Phase { Idle = 0, Searching = 1, Finishing = 2, Aborting = 3, Done = 4 };

    // The query of one search step for one server over its current window (count false), or the
    // number of messages in its whole range (count true); newest first. Empty when `types` is empty
    // or holds a name that is not a plain lower-case word.
    QString searchQuery(const QStringList& types, bool count, unsigned long serverId) const;

    // Sets the server's window to minimum .. maximum, not started.
    void setIdRange(int minimumId, int maximumId, unsigned long serverId);
    // Advances the server's window by 100000 ids (the first call starts it at the maximum) and
    // tells whether it still reaches the minimum. False at once for an empty range (maximum -1 or
    // below the minimum).
    bool hasMoreRows(unsigned long serverId);
    // The server's window; 0, 0, 0 when it has none.
    IdWindow idWindow(unsigned long serverId) const;

    // Resolves the type column's terms to the admitted type names among `allowedTypes` (all of
    // them when the type column is empty) and splits the other columns into their term lists.
    // Clears the all-searched flag.
    void setTypes(const QStringList& allowedTypes);

    QString columnText(int column) const;
    void setColumnText(int column, const QString& text);
    // A copy of a term list (LogTermList); empty for any other number.
    QStringList columnValues(int termList) const;

    bool hasNoSearchTerms() const;
    // Whether every message this filter can match was matched by `searched` (column by column).
    bool isWithin(const QueryFilter& searched) const;
    bool isEquivalent(const QueryFilter& other) const;

    int phase() const { return m_phase; }
    void setPhase(int phase) { m_phase = phase; }
    // Set by a provider when the search examined every message it had to.
    void setAllSearched(bool searched) { m_allSearched = searched; }
    // The all-searched flag, once the search is done.
    bool allSearched() const { return m_phase == Done && m_allSearched; }

private:
    // A window and whether its walk began: the bound alone cannot tell, since lowering it can
    // land on the -1 that marks a window not started.
    // A window looked up for a server without one counts as started, so it ends at once.
    struct Window
    {
        IdWindow ids;
        bool started = true;
    };

    int m_phase = Idle;
    bool m_allSearched = false;
    QMap<unsigned long, Window> m_windows;
    std::array<QString, LogColumnCount> m_columnTexts;
    std::array<QStringList, LogTermListCount> m_terms;
};

} // namespace GuiLib
