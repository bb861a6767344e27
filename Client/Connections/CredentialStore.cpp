/*
 * Keeps passwords in the system's credential store through asynchronous keychain jobs. Calls to
 * read, write and store end in start(), which counts the running jobs in m_pending and hands each
 * answer to the callback given for it. m_known mirrors what the store is believed to hold, and so
 * decides which writes and deletes are needed. When a job fails, the password moves to a table
 * shared by all the objects of the process, which later failing reads answer from. waitForJobs()
 * is for callers that need the answers before going on.
 */
#include "Client/Connections/CredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace Client09 {

namespace {

// The passwords of this process that no store took, by key ("" once deleted).
CredentialStore::Passwords& sessionPasswords()
{
    static CredentialStore::Passwords passwords;
    return passwords;
}

bool s_unavailableReported = false;

} // namespace

CredentialStore::CredentialStore(const QString& service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
}

CredentialStore::~CredentialStore() = default;

QString CredentialStore::applicationService()
{
    return QCoreApplication::organizationName() + QLatin1Char(' ') + QCoreApplication::applicationName();
}

QString CredentialStore::keyFor(const QString& user, const QString& host, int port)
{
    return QStringLiteral("%1@%2:%3").arg(user, host).arg(port);
}

bool CredentialStore::isStoreFailure(int error)
{
    // A missing entry is a valid answer: a read then yields an empty password, and a delete has
    // nothing left to do.
    return error != QKeychain::NoError && error != QKeychain::EntryNotFound;
}

void CredentialStore::start(QKeychain::Job* job, const QString& key, Finished finished)
{
    // A job must outlive its store's answer (the store calls back into it), so it has no parent and
    // deletes itself once it has finished; this object only listens while it lives.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    ++m_pending;
    connect(job, &QKeychain::Job::finished, this, [this, finished](QKeychain::Job* done) {
        // The callback runs before the count drops, so a job it starts is counted in time and
        // idle() is not emitted too early.
        finished(done);
        if (--m_pending == 0)
            emit idle();
    });
    job->start();
}

void CredentialStore::read(const QStringList& keys, std::function<void(const Passwords&)> done)
{
    if (keys.isEmpty()) {
        // With no keys no job would ever answer and bring the batch to its end. The queued call is
        // dropped if this object is destroyed first.
        QMetaObject::invokeMethod(this, [done] { done(Passwords()); }, Qt::QueuedConnection);
        return;
    }
    struct Batch
    {
        Passwords passwords;
        int remaining = 0;
        std::function<void(const Passwords&)> done;
    };
    // The callbacks of all the keys share the batch, and the last one to answer calls done: with
    // three keys, remaining goes 3, 2, 1, 0, whether the reads succeed or fail.
    auto batch = std::make_shared<Batch>();
    batch->remaining = int(keys.size());
    batch->done = std::move(done);
    for (const QString& key : keys) {
        start(new QKeychain::ReadPasswordJob(m_service), key, [this, batch, key](QKeychain::Job* job) {
            if (isStoreFailure(job->error())) {
                batch->passwords.insert(key, sessionPasswords().value(key));
                storeFailed(key, sessionPasswords().value(key));
            } else {
                const QString password = static_cast<QKeychain::ReadPasswordJob*>(job)->textData();
                m_known.insert(key, password);
                batch->passwords.insert(key, password);
            }
            if (--batch->remaining == 0)
                batch->done(batch->passwords);
        });
    }
}

void CredentialStore::write(const Passwords& passwords)
{
    for (auto it = passwords.cbegin(); it != passwords.cend(); ++it) {
        // A key not in m_known counts as having no entry, so an empty password for it starts no
        // job and any other is written.
        const bool unchanged = m_known.contains(it.key()) ? m_known.value(it.key()) == it.value() : it.value().isEmpty();
        if (unchanged)
            continue;
        if (it.value().isEmpty())
            startDelete(it.key());
        else
            startWrite(it.key(), it.value());
    }
}

void CredentialStore::store(const Passwords& passwords)
{
    write(passwords);
    // startDelete changes m_known, so the loop runs over a copy of its keys. With a="x" and b="y"
    // known and only a="x" given, write starts nothing and b is deleted here.
    const QStringList known = m_known.keys();
    for (const QString& key : known) {
        if (!passwords.contains(key) && !m_known.value(key).isEmpty())
            startDelete(key);
    }
}

void CredentialStore::startWrite(const QString& key, const QString& password)
{
    // Recorded before the store answers, so that writing the same password again meanwhile starts
    // no second job; storeFailed takes it back.
    m_known.insert(key, password);
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(password);
    start(job, key, [this, key, password](QKeychain::Job* done) {
        if (done->error() != QKeychain::NoError)
            storeFailed(key, password);
        else
            sessionPasswords().remove(key);
    });
}

void CredentialStore::startDelete(const QString& key)
{
    m_known.insert(key, QString());
    start(new QKeychain::DeletePasswordJob(m_service), key, [this, key](QKeychain::Job* done) {
        if (isStoreFailure(done->error()))
            storeFailed(key, QString());
        else
            sessionPasswords().remove(key);
    });
}

void CredentialStore::storeFailed(const QString& key, const QString& password)
{
    // Once the key is forgotten, the next write of the same non-empty password no longer counts as
    // unchanged and tries the store again.
    m_known.remove(key);
    sessionPasswords().insert(key, password);
    if (s_unavailableReported)
        return;
    s_unavailableReported = true;
    emit unavailable();
}

bool CredentialStore::waitForJobs(int timeoutMs)
{
    if (m_pending == 0)
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connect(this, &CredentialStore::idle, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Either the timer or idle() may have ended the loop, so the count decides.
    return m_pending == 0;
}

} // namespace Client09
