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
};
