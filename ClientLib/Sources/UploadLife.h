#pragma once

#include "ClientLib/Sources/OwnedUploadFile.h"
#include "ClientLib/Sources/PushJobRecord.h"
#include "ClientLib/Sources/ServerJobsQuestion.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferTimings.h"

#include <QDeadlineTimer>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class TransferedFile;

namespace ClientLib09 {

// What an upload put on the wire, as the server's job records can show it.
struct SentUpload
{
    QString userName; // as the requests write it
    QString flowId;
    QString pointName; // the submit point's; empty when not known
    QString jobName;
    qint64 contentSize = -1; // the bytes of its files; -1 when not known
    int filesCount = -1; // the files of a folder; -1 for a single file
};

// The life of one upload, a submission to a submit point (SubmitInfo) or the replacement of a job
// waiting at a check point (ReplaceInfo), from the moment its transfer manager takes it to the moment
// it ends for good. It alone decides what happens to the upload next; its manager only carries out
// the step it asks for (a question to the server through the server's request thread, an attempt on
// a transfer thread), and a transfer thread only puts an attempt on the wire and says how it went.
//
// Sent: an attempt goes when its turn comes while the server is connected, right after the server
// answered its prefix list (the file shows it sending from that question on): the jobs the server
// holds before the attempt are none of its making. Should a connected server not answer that question,
// the attempt goes without the list, and a lost answer of it can then only be settled by the user.
//
// Sent again (after a back-off that doubles, TransferTimings): an attempt the server itself refused
// (its fault, or an HTTP status that refuses a request as it stands), or one whose bytes did not all
// go out (the server cannot have taken a request whose end never came), or one whose file or folder
// is gone; a replacement that routes no job on, whatever became of its answer (it makes no job); and
// whenever the user chooses to (sendAgain).
//
// Asked about: an attempt whose bytes all went out and that got no verdict of the server (cut, reset,
// lost, or the page of a gateway that gave up waiting, or of a server that failed) may have reached
// the server, and the server may still be reading or storing it, so it is never sent
// again on its own. The server is asked (ServerJobsQuestion, never on a transfer thread): for a
// submission, the records of the jobs it holds now beyond those listed before the attempt; for a
// replacement that routes its job on, the record of that job. The upload counts as sent when a job is
// its own by the rule below (jobOfUpload, replacementTookEffect); otherwise it waits for the user (the
// card's "Not confirmed: the server may have it" and "Send again"), and the server is asked again at
// the back-off's pace, so that a job the server makes later still settles it. Without the list of
// the jobs before the attempt (a restart, or the list could not be had) no job can be told from an
// earlier one, and the upload waits for the user at once.
//
// In the server's hands: before the last bytes of an attempt go out, its manager is told (handsOver,
// on the main thread, while the attempt waits): a pending submission stores then that the file may be
// held, so that a later start waits for the user before sending it (one stored without it is sent at
// once: its end never went out); and the attempt awaits its answer off its manager's two threads, so
// that the server's later files never wait behind answers it holds.
//
// Cancel acts at once in every state: a waiting upload ends unsent (dropUnsent; the interface lets it
// go itself), one on the wire has its call cut and ends with its release.
//
// Counts as sent: the server answered the attempt (a replacement: answered and confirmed it), or a job
// was found to be its own. The file then shows Sent and the release event goes out; a submission's job
// is noted by its manager, so that it explains no other upload's lost answer.
//
// The file: the interface's, made by the submit or processing dialog, unless the engine made it (a
// reloaded submission, a replacement no job row took): then its owner (OwnedUploadFile) comes with the
// upload and goes with it, until the interface takes the file over (releaseOwner). The interface
// deletes its files on the release event, or when it lets the job go, through deleteUpload: an upload
// stopped while its thread still runs keeps the file from that until its thread has ended
// (holdWhileStopped). The paths marked for removal go with the file only when it ended Sent
// (TransferedFile).
//
// Threads: the manager's side runs on the main thread under the manager's lock while no thread runs
// the upload; the thread's side (perform) runs on the transfer thread that runs it. cancel comes from
// the main thread at any time.
class UploadLife : public TransferInfo
{
public:
    // What the manager does for it next.
    enum class Step {
        None, // nothing yet: a question or an attempt is out, a back-off runs, or the user chooses
        ListJobs, // ask the server's prefix list, then send
        Send, // run an attempt on a transfer thread
        Ask // ask whether the server holds it (question)
    };

    ~UploadLife() override;

    TransferedFile* file() const override { return m_file; }
    UploadLife* asUpload() override { return this; }
    void perform(TransferThread& thread) override;
    void cancel() override;
    bool isCancelled() const;
    void holdWhileStopped() override;

    // The manager's side.
    void useTimings(const TransferTimings& timings) { m_timings = timings; }
    Step nextStep() const;
    // The prefix list asked before the next attempt, its first step: out (the file shows it sending,
    // compressed or not), then answered (null: not to be had), or to be asked again.
    void listingAsked(bool compress);
    void jobsListed(std::shared_ptr<const QSet<QString>> jobs);
    void listingFailed();
    // The question whose answer tells whether the server holds it; its answer goes to serverAnswered.
    std::shared_ptr<ServerJobsQuestion> question(ServerJobsQuestion::Reply reply);
    // What tells this upload's job from the others: the jobs this client's other uploads made
    // (claimed), and what those that may have made one without saying which sent (others).
    struct OtherUploads
    {
        QSet<QString> claimed;
        QList<SentUpload> others;
    };
    // Decides on the answer; true when the upload ended (sent), its release posted.
    bool serverAnswered(const ServerJobs& answer, const OtherUploads& besides);
    // The user chose to send it again; false unless it waited for that choice. Its file then shows it
    // queued (WaitingForConnection): awaitsChoice holds exactly while this would act.
    bool sendAgain();
    // Its last bytes are about to go out: from now on the server may hold it. The user as the server
    // writes it goes with what it sent (sentAs).
    void handsOver(const QString& userName);
    // Taken off the queue before it ran (again): it ends unsent, cancelled.
    void dropUnsent();
    // Whether one of its attempts may have reached the server whole (in this run or a restart's).
    bool mayHaveMadeJob() const { return m_mayHaveMadeJob; }
    // What it sent, as a job record can show it, once it may have made a job.
    const SentUpload& sentAs() const { return m_sentAs; }
    // The job the server said it made, or the one found to be its own; empty otherwise.
    QString jobPrefix() const { return m_jobPrefix; }
    bool delivered() const override { return m_delivered; }
    // The interface owns the file from now on (an engine-made file); true when it had an owner.
    bool releaseOwner();
    // Awaits the user's choice (the server could not tell).
    bool awaitsChoice() const { return m_state == State::Unsure; }
    // Ended for good: sent, cancelled, or dropped.
    bool isOver() const { return m_state == State::Ended; }

    // How an attempt went, as the transfer thread saw it on the wire.
    struct Attempt
    {
        int result = 0; // the call's code (CallResult.h tells who gave it)
        bool wentWhole = false; // every byte of the stream went out
        QString jobId; // a submission's job, as the answer named it
        int isReplaced = 0; // a replacement's confirmation
    };

protected:
    UploadLife(const QString& name, TransferedFile* file, std::unique_ptr<OwnedUploadFile> owner);

    // What it sends, read from its file (the thread that may read the file reads it).
    virtual SentUpload describe(const QString& userName) const = 0;
    SentUpload describeFile(const QString& userName, const QString& flowId, const QString& pointName) const;
    // A start that cannot tell whether an earlier run's attempt reached the server whole: it waits
    // for the user at once. Main thread.
    void startWaitingForUser(const QString& userName);
    // The kind's attempt on the wire, on the thread.
    virtual Attempt sendOn(TransferThread& thread) = 0;
    // The name its release event carries.
    virtual QString releaseName() const { return name(); }
    // A replacement that routes no job on makes no job: whatever became of it, it can be sent again.
    virtual bool mayMakeJob() const { return true; }
    // Whether the server's answer counts as sent.
    virtual bool answeredAsSent(const Attempt& attempt) const = 0;
    // The kind's question and verdict: the job found to be its own (Sent), or none (it waits for the
    // user).
    virtual std::shared_ptr<ServerJobsQuestion> makeQuestion(ServerJobsQuestion::Reply reply) const = 0;
    virtual bool isItsOwn(const ServerJobs& answer, const OtherUploads& besides, QString* prefix) const = 0;
    // A question can tell only with the list of the jobs before the attempt (a submission's).
    virtual bool canAsk() const { return true; }

    std::shared_ptr<const QSet<QString>> jobsBefore() const { return m_jobsBefore; }

private:
    enum class State { ToList, Listing, ToSend, Running, ToAsk, Unsure, Ended };

    void attemptEnded(const Attempt& attempt);
    void failed(int status, TransferFailure failure);
    void waitForUser();
    void end(int status);
    void backOff();

    TransferedFile* m_file;
    std::unique_ptr<OwnedUploadFile> m_owner; // the file's, when the engine made it
    TransferTimings m_timings;
    State m_state = State::ToList;
    QDeadlineTimer m_dueAt {0};
    int m_backOffs = 0;
    std::shared_ptr<const QSet<QString>> m_jobsBefore;
    // The server's answers are looked at again while it may still make the job.
    bool m_keepsAsking = false;
    bool m_mayHaveMadeJob = false;
    SentUpload m_sentAs;
    bool m_questionOut = false;
    bool m_delivered = false;
    bool m_heldWhileStopped = false;
    QString m_jobPrefix;
};

// The rule of whose job a job is, for a submission whose answer was lost. jobsSince are the server's
// jobs beyond those it listed before the attempt. A job could be the upload's when it is the user's,
// in its flow and submitted to its point, whatever its name and size now (flows rename and convert
// jobs), and no other upload of this client claimed it. Such a job that another upload that may have
// made a job (others) sent exactly, and this one did not, is explained by that one. The upload's
// own job is the one left when exactly one is left, it shows exactly what the upload sent (its name,
// and its size and file count where the record has them), and no other upload sent the same. Empty:
// none is surely its own.
QString jobOfUpload(const SentUpload& upload, const QList<JobInfo09>& jobsSince, const QSet<QString>& claimed,
    const QList<SentUpload>& others);

// The upload of one file or folder to a submit point.
class SubmitInfo : public UploadLife
{
public:
    SubmitInfo(const QString& flowId, const QString& submitPointId, const QString& metadataXml,
        TransferedFile* file, const QString& name, std::unique_ptr<OwnedUploadFile> owner = nullptr);

    QString flowId() const { return m_flowId; }
    QString submitPointId() const { return m_submitPointId; }
    QString metadataXml() const { return m_metadataXml; }
    // The submit point's name, by which the server's job tells where it was submitted; may be empty.
    QString submitPointName() const { return m_submitPointName; }
    void setSubmitPointName(const QString& name) { m_submitPointName = name; }
    // A start that cannot tell whether an earlier run's attempt reached the server whole: the upload
    // waits for the user before anything is sent.
    void startMayBeHeld(const QString& userName) { startWaitingForUser(userName); }

protected:
    SentUpload describe(const QString& userName) const override;
    Attempt sendOn(TransferThread& thread) override;
    bool answeredAsSent(const Attempt& attempt) const override;
    std::shared_ptr<ServerJobsQuestion> makeQuestion(ServerJobsQuestion::Reply reply) const override;
    bool isItsOwn(const ServerJobs& answer, const OtherUploads& besides, QString* prefix) const override;
    bool canAsk() const override { return jobsBefore() != nullptr; }

private:
    QString m_flowId;
    QString m_submitPointId;
    QString m_submitPointName;
    QString m_metadataXml;
};

// The upload of a local copy that replaces a job waiting at a check point; named by the job prefix,
// released under the job's key.
class ReplaceInfo : public UploadLife
{
public:
    ReplaceInfo(const PushJobRecord& record, TransferedFile* file, std::unique_ptr<OwnedUploadFile> owner = nullptr);

    const PushJobRecord& record() const { return m_record; }

protected:
    SentUpload describe(const QString& userName) const override;
    Attempt sendOn(TransferThread& thread) override;
    QString releaseName() const override;
    bool mayMakeJob() const override { return !m_record.pushConnections.isEmpty(); }
    bool answeredAsSent(const Attempt& attempt) const override;
    std::shared_ptr<ServerJobsQuestion> makeQuestion(ServerJobsQuestion::Reply reply) const override;
    bool isItsOwn(const ServerJobs& answer, const OtherUploads& besides, QString* prefix) const override;

private:
    PushJobRecord m_record;
};

// The rule for a replacement that routes its job on: it took effect when the job left its check point
// and its record shows the replacing file (its size, and its type where the record has them). A job
// still waiting there may yet take it; one gone without that trace was moved by someone else, or
// cannot show it.
bool replacementTookEffect(const PushJobRecord& record, const SentUpload& upload, const QList<JobInfo09>& jobs);

} // namespace ClientLib09
