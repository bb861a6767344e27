#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace QKeychain {
class Job;
}

namespace Client09 {

// The server connections' passwords in the operating system's credential store (the Secret
// Service on Linux, the Credential Manager on Windows): one entry per connection key under one
// service name, so the settings file never holds a password. Every call starts jobs that the store
// answers asynchronously, one after another, through the main thread's event loop.
//
// An entry that is not there is no failure: its password is empty. When the store fails (there is
// none, or it refuses), the passwords stay in memory for the rest of the process, where later reads
// find them, and unavailable() is emitted, once per process whichever store met the failure first.
// The keychain library's plain-text fallback is never used. Main thread.
class CredentialStore : public QObject
{
    Q_OBJECT

public:
    using Passwords = QHash<QString, QString>;

    explicit CredentialStore(const QString& service, QObject* parent = nullptr);
    // Jobs still running finish on their own; their answers then go nowhere.
    ~CredentialStore() override;

    // The running program's service name: "<organisation> <application>".
    static QString applicationService();
    // A connection's entry: "<user>@<host>:<port>".
    static QString keyFor(const QString& user, const QString& host, int port);

    // Reads the passwords of the keys, then calls done with every key (empty for a key without
    // entry). done always runs from the event loop, after read returned.
    void read(const QStringList& keys, std::function<void(const Passwords&)> done);
    // Writes the entries that differ from what this object last read or wrote; an empty password
    // deletes its entry.
    void write(const Passwords& passwords);
    // write, and deletes every entry this object read or wrote before whose key is no longer given.
    void store(const Passwords& passwords);
    // Waits, handling events but no user input, until the jobs started so far have answered or
    // timeoutMs has passed; false when some did not answer in time.
    bool waitForJobs(int timeoutMs);

signals:
    void unavailable();
    // Every job started so far has answered.
    void idle();

private:
    using Finished = std::function<void(QKeychain::Job*)>;
    void start(QKeychain::Job* job, const QString& key, Finished finished);
    void startWrite(const QString& key, const QString& password);
    void startDelete(const QString& key);
    void storeFailed(const QString& key, const QString& password);
    static bool isStoreFailure(int error);

    QString m_service;
    // What the store holds, as far as this object read or wrote it ("" for no entry).
    Passwords m_known;
    int m_pending = 0;
};

} // namespace Client09
