#pragma once

#include <QString>

// The records that value descriptions hold and that the e-mail information and data-field
// editors edit. Copied freely.

// One e-mail information entry.
struct EmailInfo
{
    QString body;
    QString sendTo;        // addresses separated by ";"
    QString subfolderName; // the entry's key in an e-mail info map
    bool useHtml = false;
};

// One data field: a global data field (scope), a private data field, or a script metadata
// field (its model).
struct DataFieldDefinition
{
    QString tag;
    QString scopeOrModel;
    QString value; // the default value
};
