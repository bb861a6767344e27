#pragma once

#include <QSet>
#include <QString>

namespace Client09 {

// The job keys that one job filter lets through, as the job controller publishes them. Every
// insertion by the controller clears `taken`; a receiver that copies the set sets it.
struct FilterList
{
    QSet<QString> ids;
    bool taken = false;
};

} // namespace Client09
