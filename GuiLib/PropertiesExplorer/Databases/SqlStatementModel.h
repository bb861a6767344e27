#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One condition of a simple query: column, comparison operator, value (without quotes) and the
// conjunction to the next condition ("AND", "OR", or empty for the last one).
struct SqlCondition
{
    QString column;
    QString comparisonOperator;
    QString value;
    QString conjunction;
};

// The SQL wizard's model of a query of the form
//   SELECT column FROM table [WHERE condition {AND|OR condition}]
// with each condition "column operator 'value'" and at most one level of parentheses. It writes
// the statement from table, column, conditions and precedence (generate) and reads a statement
// back part by part (parsePart), testing names against the lists the wizard fills; a statement
// that does not fit says why in status().
//
// Values are written between single quotes with each quote inside doubled, and read back with the
// doubling undone; a value not between quotes is read with its quotes dropped ("selec't" reads as
// "select"); variable references ("[Group.Name:...]") inside a value are left as they are. AND or OR
// inside a name or a value, SELECT, FROM or WHERE as a word in a value, and a value holding an
// operator do not read back: the statement written from them is refused (and left to manual
// editing); a where text whose conjunctions do not stand one between each two conditions is refused,
// and so is a condition with an empty value (the wizard writes none: a row without a value is no
// condition). Without a table or a column the model writes no statement (an empty one).
class SqlStatementModel
{
public:
    // List keys.
    enum ListKey { Columns = 0, Tables = 1, Operators = 3, Conjunctions = 4 };
    // Statement parts for parsePart.
    enum Part { SelectPart = 0, FromPart = 1, WherePart = 2 };
    // Precedence: none, runs of OR grouped ("OR then AND"), runs of AND grouped ("AND then OR").
    enum Precedence { NoPrecedence = 0, OrThenAnd = 1, AndThenOr = 2 };
    // Why the last parse failed; NoFailure until one did.
    enum Status {
        UnknownColumn = 0,
        UnknownTable = 1,
        UnknownOperator = 3,
        UnknownConjunction = 4,
        NotASelect = 5,
        NoFailure = 6
    };

    SqlStatementModel();

    void setTable(const QString& table) { m_table = table; }
    void setColumn(const QString& column) { m_column = column; }
    void setPrecedence(int precedence) { m_precedence = precedence; }
    void setConditions(const QList<SqlCondition>& conditions) { m_conditions = conditions; }
    void setList(int key, const QStringList& list) { m_lists.insert(key, list); }
    void setStatement(const QString& statement) { m_statement = statement; }

    QString table() const { return m_table; }
    QString column() const { return m_column; }
    int precedence() const { return m_precedence; }
    QList<SqlCondition> conditions() const { return m_conditions; }
    QStringList list(int key) const { return m_lists.value(key); }
    int status() const { return m_status; }
    QString statement() const { return m_statement; }

    // Writes the statement from table, column, conditions and precedence; empty without a table or
    // a column.
    void generate();
    // Reads table, column and the where text from the statement (every call), then tests one
    // part: the column against the columns, the table against the tables, or the where text's
    // conditions (which replace the model's). False, with the status set, when it does not fit.
    bool parsePart(int part);

    // A value as written between the quotes, and read back.
    static QString quoteValue(const QString& value);
    static QString unquoteValue(const QString& written);

private:
    bool matchList(int key, QString& text);
    bool parseWhere();
    bool readCondition(const QString& piece, SqlCondition& condition) const;

    QString m_statement;
    QString m_table;
    QString m_column;
    QString m_where;
    int m_precedence = NoPrecedence;
    QList<SqlCondition> m_conditions;
    QMap<int, QStringList> m_lists;
    int m_status = NoFailure;
};
