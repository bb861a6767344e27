#pragma once

#include <QString>
#include <QtGlobal>

// Levels of a file-operation report.
enum GflFileOperationLevel { GflFileError = -2, GflFileWarning = -1, GflFileInfo = 3 };

// Receives the reports of the file handler: a level, a message and the name of the reporting operation.
class GflFileOperationListener
{
public:
    virtual ~GflFileOperationListener() = default;
    virtual void reportFileOperation(int level, const QString& message, const QString& operation) = 0;
};

// Registers a listener under a key (replacing one registered before under that key); the caller keeps
// ownership and removes it before destroying it.
void gflAddFileOperationListener(quint32 key, GflFileOperationListener* listener);
void gflRemoveFileOperationListener(quint32 key);

// Hand a report to every registered listener, in ascending key order.
void gflReportFileError(const QString& message, const QString& operation);
void gflReportFileWarning(const QString& message, const QString& operation);
void gflReportFileInfo(const QString& message, const QString& operation);
