#pragma once

#include "tests/TorvexTestServer/Fixture.h"
#include "tests/TorvexTestServer/Journal.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

struct soap;

namespace TorvexTestServer {

struct ServerState;

// When a submission's answer is lost: before the server made its job (it made none), or after.
enum class AnswerLoss { BeforeJob, AfterJob };

// What becomes of an upload the server read whole, beyond the fault plan: the ways its answer can fail
// to reach the client after the server took it, and what the server's flows make of it. Thread-safe;
// whatever waits is let go when the server stops.
class SubmissionOutcomes
{
public:
    // The next submission whose local path (its jobOrigin) contains the text loses its answer: the
    // connection is dropped before or after the job is made. With held, the answer first waits for
    // releaseAnswers, as a server busy with it would.
    void loseAnswersOf(const QString &originContains, AnswerLoss when, bool held = false);
    // While on, an upload read whole (a submission, or a replacement that routes its job on) is
    // dropped without an answer, and what it does to the server's jobs is done only on releaseLater:
    // a server still at work on an upload whose connection was cut.
    void takeLater(bool later);
    // Does what the uploads kept for later do; how many there were.
    int releaseLater();
    // While on, a route the server processes takes effect before its answer goes, as on a real server:
    // the job of a push it answers 0, or of a replacement it answers as replaced that routes the job on
    // (the job then holds the replacing file), leaves its check point, and a push or replacement of it
    // that comes later is refused. Off, jobs stay where the fixture puts them.
    void routeAtOnce(bool atOnce);
    // While on, the answers to submissions (their jobs made) wait until releaseAnswers.
    void holdAnswers(bool hold);
    // Lets every answer that waits go on.
    void releaseAnswers();
    // How many answers wait now.
    int heldAnswers() const;
    // The flow of the submit point renames the jobs submitted to it before anybody sees them: their
    // names end in the suffix instead ("photo.jpg" becomes "photo.pdf" for ".pdf").
    void renameAtPoint(const QString &pointId, const QString &suffix);

    // The server's side, for a submission read whole (its number in the journal): makes its job and
    // answers as planned. SOAP_OK with the job's id in jobId, or the code that ends the call.
    int take(ServerState &state, struct soap *context, const UploadRecord &upload, int number, std::wstring &jobId);
    // For a replacement read whole: SOAP_OK to answer it as usual, or the code that ends the call.
    int takeReplacement(ServerState &state, struct soap *context, const UploadRecord &upload);
    // For a push the server answers with the result (0: processed).
    void takePush(ServerState &state, const PushRecord &push, int result);
    // The server stops: nothing waits any more.
    void stop();

private:
    struct Loss
    {
        QString originContains;
        AnswerLoss when = AnswerLoss::BeforeJob;
        bool held = false;
    };

    // Waits (lock held) until the answers are released or the server stops.
    void waitForRelease(std::unique_lock<std::mutex> &lock);
    // Keeps a change of the fixture for releaseLater and drops the connection.
    int keepForLater(ServerState &state, struct soap *context, std::unique_lock<std::mutex> &lock,
                     std::function<void(Fixture &)> change);

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    QList<Loss> m_losses;
    bool m_later = false;
    bool m_routeAtOnce = false;
    QList<std::function<void(Fixture &)>> m_laterChanges;
    ServerState *m_laterState = nullptr;
    bool m_hold = false;
    int m_held = 0;
    quint64 m_releases = 0;
    bool m_stopping = false;
    QMap<QString, QString> m_renames;
};

// A job of the user made by another client of the same user: a submission to the point of the fixture
// named so, with content of the size, initiated at the time.
JobFixture jobOfAnotherClient(const Fixture &fixture, const QString &user, const QString &pointId,
                              const QString &name, qint64 size, const QDateTime &initiated);

} // namespace TorvexTestServer
