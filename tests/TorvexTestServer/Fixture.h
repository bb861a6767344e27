#pragma once

#include "tests/TorvexTestServer/FilesStreamSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

namespace TorvexTestServer {

// The role numbers that CheckUserNameAndPass answers.
enum class Role { Operator = 0, JobManager = 1, Administrator = 2, Customer = 3 };

struct UserAccount
{
    QString name;
    QString password;
    Role role = Role::Operator;
};

// What GetStatus answers.
struct ServerStatusFixture
{
    QString serverName = QStringLiteral("Torvex Test Server");
    QString flavourName = QStringLiteral("Torvex");
    int releaseVersion = 13;
    QString releaseType;
    int releaseTypeNumber = 0;
    int updateVersion = 0;
    QString operatingSystem = QStringLiteral("Linux");
    bool compressClientJobs = false;
};

struct SubmitPointFixture
{
    QString flowId;
    QString flowName;
    QString pointId;
    QString pointName;
    QString displayName;
    QByteArray thumbnailPng;
    QString metadataXml;
};

struct PushConnectionFixture
{
    QString id;
    QString name;
};

// Where a download's bytes come from: a file or folder on disk, or a generated file.
struct ContentFixture
{
    QString path;
    GeneratedFile generated;
    bool isEmpty() const { return path.isEmpty() && generated.size == 0 && generated.name.isEmpty(); }
};

// One job with every key a user-jobs answer carries, and the knobs that shape the detail answers.
struct JobFixture
{
    QString prefix;
    int type = 0;
    QString pointId;
    QString pointName;
    QString flowId;
    QString flowName;
    QString name;
    QString fileType;
    qint64 fileSize = 0;
    int filesCount = -1;        // -1: a single file, which has no count (as servers answer)
    int pages = 0;
    int dimensionHor = 0;
    int dimensionVer = 0;
    QDateTime modified;
    QDateTime onHoldSince;
    QString userName;
    QString submittedTo;
    QDateTime initiated;
    QString checkPointName;
    QDateTime onAlertSince;
    QString state;
    QDateTime inStateSince;
    QString familyStarter;
    QString metadataXml;
    bool isRequiresMetadata = false;
    bool isAllowMultipleOutputs = false;
    bool isEnableReportViewing = false;
    QString reportFileName;
    bool isAllowReplacingJob = false;
    bool isJobAccessible = true;
    bool isAdditionalDataComplete = false;
    bool isMetadataComplete = false;
    QList<PushConnectionFixture> pushConnections;

    bool alert = false;         // listed among the alert prefixes
    QString visibleTo;          // only this user sees the job; empty: every user
    int additionalDataNotReady = 0; // answers "not ready" this many times first
    int metadataNotReady = 0;
    QByteArray thumbnailPng;    // heavy information
    ContentFixture content;     // DownloadFile08 type 0
    ContentFixture report;      // DownloadFile08 type 1
    QString lockOwner;          // GetJobLockStatus answer and the job list's ClientLock; empty when free
    int pushResult = 0;         // PushCheckpointJob answer
    int replaceResult = 1;      // ReplaceFile08 isReplaced
};

// One server log message as GetLogData09 hands it out; message is the raw text and may be ill-formed.
struct LogMessageFixture
{
    int id = 0;
    QString serverName;
    QString message;
};

// Everything the server knows and answers.
struct Fixture
{
    ServerStatusFixture status;
    QList<UserAccount> users;
    QList<SubmitPointFixture> submitPoints;
    QList<JobFixture> jobs;
    QStringList obsoletePrefixes;
    QList<LogMessageFixture> logMessages;
    // Client requests of a kind answer "Pending" to this many status polls before they complete.
    QMap<int, int> pendingPolls;

    const UserAccount *findUser(const QString &name) const;
    // The job with the prefix (prefixes are unique). Found through an index of the jobs' positions
    // that is checked at each hit and read again when it misses a job that is there, so the jobs may
    // be changed freely; a large fixture is answered in batches of prefixes, each looked up alone.
    JobFixture *findJob(const QString &prefix);
    const JobFixture *findJob(const QString &prefix) const;

private:
    QHash<QString, qsizetype> m_jobIndex;
};

} // namespace TorvexTestServer
