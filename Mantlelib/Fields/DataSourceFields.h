#pragma once

#include "Mantlelib/Fields/TorvexFields.h"

// The named data sources SQL statements refer to: a field set of the type "dbconnections", one
// record per data source (record name "DataSource<n>", never shown; the shown name is its "Name").
class DataSourceFields : public TorvexFields
{
public:
    DataSourceFields();
    // An unreadable text gives an empty set whose isValid() is false.
    explicit DataSourceFields(const QString& xml);

    // Adds a record under the first free record name "DataSource<n>" whose "Name" is the shown
    // name, and gives the handle on it.
    QVCore::FlowObjectField createDataSourceField(const QString& shownName);

    // The property beside a record's "Password" that tells the key it was scrambled with from another
    // (a hash of the key and the password, so no secret of its own, yet one to guess the password by).
    static const QString kPasswordCheck;
    // Empties every record's password and its check; true when one had either.
    bool clearPasswords();
};
