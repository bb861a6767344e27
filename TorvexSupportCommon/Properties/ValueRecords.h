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

    // Nothing to send: neither addresses nor a body.
    bool isEmpty() const { return sendTo.isEmpty() && body.isEmpty(); }

    friend bool operator==(const EmailInfo& a, const EmailInfo& b)
    {
        return a.body == b.body && a.sendTo == b.sendTo && a.subfolderName == b.subfolderName
            && a.useHtml == b.useHtml;
    }
    friend bool operator!=(const EmailInfo& a, const EmailInfo& b) { return !(a == b); }
};

// One data field: a global data field (scope), a private data field, or a script metadata
// field (its model).
struct DataFieldDefinition
{
    QString tag;
    QString scopeOrModel;
    QString value; // the default value

    friend bool operator==(const DataFieldDefinition& a, const DataFieldDefinition& b)
    {
        return a.tag == b.tag && a.scopeOrModel == b.scopeOrModel && a.value == b.value;
    }
    friend bool operator!=(const DataFieldDefinition& a, const DataFieldDefinition& b) { return !(a == b); }
};
