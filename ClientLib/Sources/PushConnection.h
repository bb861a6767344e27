#pragma once

#include <QString>

// One outgoing connection to which a job may be pushed.
struct PushConnection
{
    QString id;
    QString name;
};

inline bool operator==(const PushConnection& a, const PushConnection& b)
{
    return a.id == b.id && a.name == b.name;
}

inline bool operator!=(const PushConnection& a, const PushConnection& b)
{
    return !(a == b);
}
