#pragma once

#include "Mantlelib/Records/Variable.h"

#include <QString>

namespace QVCore {

// A database query: the data source's name and the SQL statement. Its text form is
// <DBRequest Connection="..">statement</DBRequest> (carriage returns as character references, so
// they read back); as a variable it is "Database.Query" with the arguments "Connection" and "SQL".
class DBRequestInfo
{
public:
    DBRequestInfo() = default;
    // Reads the text form; a text that is not one gives an empty query.
    explicit DBRequestInfo(const QString& text);
    explicit DBRequestInfo(const Variable& variable);

    QString connection;
    QString statement;

    Variable ToVariable() const;
    QString ToString() const;
};

} // namespace QVCore
