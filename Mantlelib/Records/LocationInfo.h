#pragma once

#include "Mantlelib/Records/Variable.h"

#include <QString>

namespace QVCore {

// A location in a job's metadata: dataset, data model, location path and the data type of the
// value found there. Its text form is one element
// <LocationInfo Dataset=".." DataModel=".." LocationPath=".." ValueType=".."/>.
class LocationInfo
{
public:
    LocationInfo() = default;
    // Reads the text form; a text that is not one leaves every member empty.
    explicit LocationInfo(const QString& text);
    // Reads a reference to a "Metadata" variable: the value type is the variable's name, the
    // arguments "Dataset", "Model" and "Path" give dataset, data model and path. Any other variable
    // leaves every member empty.
    explicit LocationInfo(const Variable& variable);

    QString dataset;
    QString dataModel;
    QString locationPath;
    QString valueType;

    // A location can be used once it names a path.
    bool IsValidInfo() const;
    bool IsEmpty() const;
    void Clear();
    QString ToString() const;
    // "Metadata.<value type>" ("Metadata.Text" without one) with "Dataset" and "Model" when they
    // are not empty, and "Path".
    Variable ToVariable() const;
};

} // namespace QVCore
