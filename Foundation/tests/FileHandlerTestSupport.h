#pragma once

#include "Foundation/FileHandler/FileHandler.h"
#include "Foundation/QtBridge/GflFileOperationReports.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <climits>

// One report as the report hub delivered it.
struct RecordedReport
{
    int level;
    QString message;
    QString operation;
};

// Records every file-operation report while it lives.
class ReportRecorder : public GflFileOperationListener
{
public:
    ReportRecorder() { gflAddFileOperationListener(Key, this); }
    ~ReportRecorder() override { gflRemoveFileOperationListener(Key); }

    void reportFileOperation(int level, const QString& message, const QString& operation) override
    {
        reports.append({level, message, operation});
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const RecordedReport& report : reports)
            texts.append(report.message);
        return texts;
    }

    QList<RecordedReport> reports;

private:
    static constexpr quint32 Key = 0x54455354;
};

// A handler without waits between attempts, whose single attempts can be made to fail: root may
// delete anything, so permissions cannot make a deletion fail in the tests.
class ScriptedFileHandler : public Korvane::FileHandler
{
public:
    static constexpr int Always = INT_MAX;

    ScriptedFileHandler() { setRetryIntervals(0, 0); }

    // The next `count` attempts on the path fail.
    void failRemovals(const QString& path, int count) { m_removeFailures[QDir::cleanPath(path)] = count; }
    void failRenames(const QString& source, int count) { m_renameFailures[QDir::cleanPath(source)] = count; }
    // Every move is treated as one between two volumes.
    void treatAllAsOtherVolume() { m_otherVolume = true; }

    bool renameEntry(const QString& source, const QString& destination) override
    {
        if (takeFailure(m_renameFailures, source))
            return false;
        return FileHandler::renameEntry(source, destination);
    }

    bool isSameVolume(const QString& a, const QString& b) override
    {
        return !m_otherVolume && FileHandler::isSameVolume(a, b);
    }

protected:
    bool removeFileOnce(const QString& path, QString& errorText) override
    {
        if (takeFailure(m_removeFailures, path)) {
            errorText = QStringLiteral("Injected failure");
            return false;
        }
        return FileHandler::removeFileOnce(path, errorText);
    }

private:
    static bool takeFailure(QHash<QString, int>& failures, const QString& path)
    {
        const QString key = QDir::cleanPath(path);
        auto it = failures.find(key);
        if (it == failures.end() || it.value() == 0)
            return false;
        if (it.value() != Always)
            --it.value();
        return true;
    }

    QHash<QString, int> m_removeFailures;
    QHash<QString, int> m_renameFailures;
    bool m_otherVolume = false;
};

inline void writeFileMakingFolders(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(contents);
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// The names in a folder, hidden ones included, sorted.
inline QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
