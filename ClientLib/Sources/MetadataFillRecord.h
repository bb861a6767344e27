#pragma once

#include <QString>

namespace ClientLib09 {

// One metadata value entered for a submitted file, kept with a pending submission.
struct MetadataFillRecord
{
    QString label;
    QString description;
    QString dataType;
    QString dataFormat;
    bool valueIsRequired = false;
    bool rememberLastValue = false;
    QString value;
    QString key;
};

} // namespace ClientLib09
