#pragma once

#include <QString>

// The settings of one server connection: as the user edits them, and as they are in force.
struct ConnectionSettings
{
    bool enabled = false;
    QString serverName;
    QString host;
    int port = 0;
    QString userName;
    QString password;

    // Everything a connection needs to be tried.
    bool isComplete() const { return enabled && !userName.isEmpty() && !host.isEmpty() && port != 0; }
};
