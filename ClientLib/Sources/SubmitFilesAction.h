#pragma once

#include "ClientLib/Sources/IPersistAction.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/MetadataFillRecord.h"
#include "ClientLib/Sources/OwnedUploadFile.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ClientLib09 {

// One submission of files and folders to one submit point; a placeholder job per file. A file stays
// in the action, and so in the stored actions, until its upload has ended for good (sent, or
// cancelled by the user), so a client that is killed or shut down mid-upload resumes it at the
// next start. A file that is gone stays too: its upload fails saying so, until the user cancels it.
// The files of a reloaded submission are the action's own (no interface made them) until the
// interface takes them to show them (takeResumedUploads): it frees those it drops or never hands
// over, and hands the others to their transfers together with their owners.
class SubmitFilesAction : public IPersistAction
{
    Q_OBJECT

public:
    SubmitFilesAction(const SubmitPointRecord& point, const QList<JobInfo09>& jobs, QObject* parent = nullptr);

    const SubmitPointRecord& submitPoint() const { return m_point; }
    // The placeholders not yet handed to the transfers.
    const QList<JobInfo09>& jobs() const { return m_waitingJobs; }

    // Marks the files not yet handed over as waiting for their connection, then, when connected,
    // queues their uploads; the files stay until their uploads end. A file whose upload may have
    // reached the server whole before (a restart, or its transfers dropped and taken back) waits for
    // the user before it is sent again. While the action holds files it made, it tells the
    // interface (ResumedUploadsEvent).
    bool perform() override;
    bool isEmpty() const override { return m_files.isEmpty(); }
    // Appends to a list of the same name, so two submissions to one point both stay stored.
    void save(QSettings& settings) const override;
    // Positioned on the stored array. Files that no longer exist are read back too: their uploads
    // say so.
    void load(QSettings& settings) override;
    // Drops the file of that job key, whether its upload waits or runs.
    bool remove(const QString& name) override;
    // The upload of the file of that job key is about to send its last bytes: from now on the server
    // may hold it. False when the action has no such file.
    bool noteMayBeHeld(const QString& jobKey);
    // A file is the same when stored for the same submit point with the same path and job name.
    void dropEntriesHeldBy(const IPersistAction& kept) override;
    void markSecretsTold() override;
    void forgetSecrets() override;

    // The transfers of the connection were dropped (it was disabled, or the interface ends): the
    // files handed over and not ended yet, and those of the interface still waiting, wait again as
    // the action's own for its next connect, so the interface may delete its upload objects.
    void takeBackHandedOver();
    // The placeholders of the files the action made whose uploads have not ended, waiting or handed
    // over: from now on their upload objects are the caller's, as those of a submission it makes.
    QList<JobInfo09> takeResumedUploads();

    QString listName() const;
    // The paths of the files still in the action.
    QStringList paths() const;

private:
    // What is stored of a file: copied when the action is made, since the interface owns the
    // transferred file and may delete it as soon as its upload ends.
    struct StoredFile
    {
        QString jobKey;
        // The file the action made for the entry, until the interface takes it (its owner is the
        // action or the file's transfer till then).
        TransferedFile* madeHere = nullptr;
        QString path;
        QList<MetadataFillRecord> metadata;
        // The name the job travels under (a one-job folder's is not its folder's name), whether the
        // path goes once sent and what else goes with it (a job folder's originals), and the values
        // typed for the submission (the submit point's fields); stored since files written before
        // have none of them.
        QString jobName;
        bool removeAfterTransfer = false;
        QStringList alsoRemoveAfterTransfer;
        QString metadataXml;
        // An attempt of its upload may have reached the server whole (marked before its last bytes
        // went out, in this run or an earlier one): it is not sent again without the user.
        bool mayBeHeld = false;
        // The entry's name in the PendingSecretStore; whether the file was read back without its
        // secret values, and whether the user was told.
        QString secretsKey;
        bool secretsLeftOut = false;
        bool secretsTold = false;
    };

    void append(const JobInfo09& job, const QString& metadataXml);
    // A new file of the action for the stored entry, with a new placeholder; the entry records it.
    void makeOwnFile(StoredFile& stored);
    // Whether the file is one the action made (a reloaded or taken-back one).
    bool ownsFile(const TransferedFile* file) const;
    // The values typed for the file's submission.
    QString storedMetadataXml(const QString& jobKey) const;
    static void saveMetadata(QSettings& settings, const QList<MetadataFillRecord>& metadata);
    static QList<MetadataFillRecord> loadMetadata(QSettings& settings);

    SubmitPointRecord m_point;
    QList<StoredFile> m_files;
    QList<JobInfo09> m_waitingJobs;
    // The owners of the reloaded files among the waiting jobs.
    OwnedUploadFiles m_ownedFiles;
};

} // namespace ClientLib09
