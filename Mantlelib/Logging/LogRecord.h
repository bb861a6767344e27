#pragma once

#include <QMetaType>
#include <QString>

// One server log message, filled field by field from the server's log entry.
struct LogRecord
{
    int id = 0;
    QString time;       // "yyyy-MM-ddThh:mm:ss.zzzZ" as sent, or the engine's display text
    QString type;       // "info", "warning", "error", "debug", "assert", "start", "progress", "end"
    QString module;
    QString operation;  // the message text, may hold "%1"
    QString argument;   // what "%1" stands for
    QString ticket;     // the job prefix
    QString flow;
    QString element;
    QString user;
    QString folder;
    QString outfolder;
    QString file;       // the job's file name with its prefix
    QString outfile;
    unsigned long serverId = 0;
    uint timeStamp = 0; // seconds since 1970
    QString serverName;
};

Q_DECLARE_METATYPE(LogRecord)
