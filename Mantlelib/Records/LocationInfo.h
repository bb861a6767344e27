#pragma once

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

    QString dataset;
    QString dataModel;
    QString locationPath;
    QString valueType;

    // A location can be used once it names a path.
    bool IsValidInfo() const;
    bool IsEmpty() const;
    void Clear();
    QString ToString() const;
};

} // namespace QVCore
