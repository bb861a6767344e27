#pragma once

#include <QString>

// One outgoing connection to which a job may be pushed.
struct PushConnection
{
    QString id;
    QString name;
};
