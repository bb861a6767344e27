#include "ClientLib/Sources/SubmitFilesAction.h"

#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/PendingSecretStore.h"
#include "ClientLib/Sources/StoredSecrets.h"
#include "ClientLib/Sources/SubmitJobInfo.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QPair>
#include <QSettings>
#include <QUuid>

#include <algorithm>

namespace ClientLib09 {

namespace {

const QLatin1String kSubmitActions("SubmitActions");
const QLatin1String kFlowId("FlowId");
const QLatin1String kSubmitPointId("SubmitPointId");
const QLatin1String kFlowName("FlowName");
const QLatin1String kSubmitPointName("SubmitPointName");
const QLatin1String kPath("path");
const QLatin1String kMetadata("Metadata");
const QLatin1String kJobName("JobName");
const QLatin1String kRemoveAfterTransfer("RemoveAfterTransfer");
const QLatin1String kAlsoRemoveAfterTransfer("AlsoRemoveAfterTransfer");
const QLatin1String kMetadataXml("MetadataXmlStr");
// Kept under the name it had when every file handed to its transfers was marked: such a file is
// treated as one the server may hold.
const QLatin1String kMayBeHeld("HandedOver");

} // namespace

SubmitFilesAction::SubmitFilesAction(const SubmitPointRecord& point, const QList<JobInfo09>& jobs, QObject* parent)
    : IPersistAction(ulong(point.serverId), parent), m_point(point)
{
    for (const JobInfo09& job : jobs)
        append(job, point.metadataXml);
}

void SubmitFilesAction::append(const JobInfo09& job, const QString& metadataXml)
{
    const TransferedFile* file = job.transferedFile;
    StoredFile stored;
    stored.jobKey = job.id;
    stored.metadataXml = metadataXml;
    stored.secretsKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (file) {
        stored.path = file->path();
        stored.metadata = file->metadata();
        stored.jobName = file->name();
        stored.removeAfterTransfer = file->removesAfterTransfer();
        stored.alsoRemoveAfterTransfer = file->alsoRemovesAfterTransfer();
    }
    m_files.append(stored);
    m_waitingJobs.append(job);
}

bool SubmitFilesAction::perform()
{
    for (const JobInfo09& job : std::as_const(m_waitingJobs)) {
        if (job.transferedFile)
            job.transferedFile->setStatus(TransferedFile::WaitingForConnection);
    }
    // Shown as uploads once the interface takes them, waiting or handed over below.
    if (std::any_of(m_files.cbegin(), m_files.cend(), [](const StoredFile& stored) { return stored.madeHere; }))
        postResultEvent(new ResumedUploadsEvent);
    if (!IPersistAction::perform())
        return false;
    // Files read back from the store share one list per submit point, yet each travels with the
    // values typed for its own submission, and with its owner when the engine made it.
    QList<QPair<QString, QList<JobInfo09>>> byMetadata;
    for (const JobInfo09& job : std::as_const(m_waitingJobs)) {
        const QString metadataXml = storedMetadataXml(job.id);
        const auto group = std::find_if(byMetadata.begin(), byMetadata.end(),
            [&metadataXml](const QPair<QString, QList<JobInfo09>>& entry) { return entry.first == metadataXml; });
        if (group == byMetadata.end())
            byMetadata.append({metadataXml, {job}});
        else
            group->second.append(job);
    }
    for (const auto& group : std::as_const(byMetadata)) {
        SubmitPointRecord point = m_point;
        point.metadataXml = group.first;
        OwnedUploadFiles owners;
        QSet<QString> mayBeHeld;
        for (const JobInfo09& job : group.second) {
            if (auto owner = takeOwnerOf(m_ownedFiles, job.transferedFile))
                owners.push_back(std::move(owner));
            for (const StoredFile& stored : std::as_const(m_files)) {
                if (stored.jobKey == job.id && stored.mayBeHeld)
                    mayBeHeld.insert(job.id);
            }
        }
        ConnectionManager::instance()->submitFiles(serverId(), point, group.second, std::move(owners), mayBeHeld);
    }
    m_waitingJobs.clear();
    m_ownedFiles.clear();
    return true;
}

void SubmitFilesAction::takeBackHandedOver()
{
    QStringList gone;
    for (StoredFile& stored : m_files) {
        const auto waiting = std::find_if(m_waitingJobs.begin(), m_waitingJobs.end(),
            [&stored](const JobInfo09& job) { return job.id == stored.jobKey; });
        if (waiting != m_waitingJobs.end()) {
            if (ownsFile(waiting->transferedFile))
                continue;
            // Still the interface's file: the interface deletes it once the transfers stopped.
            m_waitingJobs.erase(waiting);
        }
        if (stored.path.isEmpty()) {
            gone.append(stored.jobKey);
            continue;
        }
        // A new placeholder: the interface released the old one with the dropped transfer.
        makeOwnFile(stored);
    }
    for (const QString& jobKey : std::as_const(gone))
        remove(jobKey);
}

void SubmitFilesAction::makeOwnFile(StoredFile& stored)
{
    auto& owned = m_ownedFiles.emplace_back(std::make_unique<OwnedUploadFile>(stored.path, stored.metadata));
    TransferedFile* file = owned->file();
    if (!stored.jobName.isEmpty())
        file->setName(stored.jobName);
    file->setRemoveAfterTransfer(stored.removeAfterTransfer);
    file->setAlsoRemoveAfterTransfer(stored.alsoRemoveAfterTransfer);
    const JobInfo09 job = makeSubmitJobInfo(m_point, file, owned->progressor());
    stored.jobKey = job.id;
    stored.jobName = file->name();
    stored.madeHere = file;
    m_waitingJobs.append(job);
}

QList<JobInfo09> SubmitFilesAction::takeResumedUploads()
{
    QList<JobInfo09> taken;
    for (StoredFile& stored : m_files) {
        TransferedFile* file = std::exchange(stored.madeHere, nullptr);
        if (!file)
            continue;
        // Waiting, the action owns the file; handed over, its transfer does until it has ended.
        if (std::unique_ptr<OwnedUploadFile> owner = takeOwnerOf(m_ownedFiles, file))
            owner->release();
        else if (!ConnectionManager::instance()->releaseSubmitOwner(serverId(), stored.jobKey))
            continue;
        taken.append(submitJobInfo(m_point, stored.jobKey, file, dynamic_cast<TransferProgressor*>(file->progressor())));
    }
    return taken;
}

bool SubmitFilesAction::ownsFile(const TransferedFile* file) const
{
    return std::any_of(m_ownedFiles.cbegin(), m_ownedFiles.cend(),
        [file](const std::unique_ptr<OwnedUploadFile>& owner) { return owner->file() == file; });
}

QString SubmitFilesAction::storedMetadataXml(const QString& jobKey) const
{
    for (const StoredFile& stored : m_files) {
        if (stored.jobKey == jobKey)
            return stored.metadataXml;
    }
    return m_point.metadataXml;
}

bool SubmitFilesAction::noteMayBeHeld(const QString& jobKey)
{
    for (StoredFile& stored : m_files) {
        if (stored.jobKey == jobKey) {
            stored.mayBeHeld = true;
            return true;
        }
    }
    return false;
}

bool SubmitFilesAction::remove(const QString& name)
{
    const auto file = std::find_if(m_files.begin(), m_files.end(), [&](const StoredFile& stored) {
        return stored.jobKey == name;
    });
    if (file == m_files.end())
        return false;
    if (PendingSecretStore* store = PendingSecretStore::current())
        store->remove(file->secretsKey);
    m_files.erase(file);
    for (qsizetype i = 0; i < m_waitingJobs.size(); ++i) {
        if (m_waitingJobs.at(i).id == name) {
            // A reloaded file goes with its entry; nothing else knows it before it is handed over.
            takeOwnerOf(m_ownedFiles, m_waitingJobs.takeAt(i).transferedFile).reset();
            break;
        }
    }
    return true;
}

void SubmitFilesAction::dropEntriesHeldBy(const IPersistAction& kept)
{
    const auto* other = qobject_cast<const SubmitFilesAction*>(&kept);
    if (!other || other == this || other->serverId() != serverId() || other->listName() != listName())
        return;
    // Each kept file accounts for one stored entry: two equal submissions both stay.
    QList<StoredFile> unmatched = other->m_files;
    QStringList held;
    for (const StoredFile& stored : std::as_const(m_files)) {
        const auto same = std::find_if(unmatched.begin(), unmatched.end(), [&stored](const StoredFile& file) {
            return file.path == stored.path && file.jobName == stored.jobName;
        });
        if (same == unmatched.end())
            continue;
        unmatched.erase(same);
        held.append(stored.jobKey);
    }
    for (const QString& jobKey : std::as_const(held))
        remove(jobKey);
}

void SubmitFilesAction::markSecretsTold()
{
    IPersistAction::markSecretsTold();
    for (StoredFile& file : m_files) {
        if (file.secretsLeftOut)
            file.secretsTold = true;
    }
}

void SubmitFilesAction::forgetSecrets()
{
    if (PendingSecretStore* store = PendingSecretStore::current()) {
        for (const StoredFile& file : std::as_const(m_files))
            store->remove(file.secretsKey);
    }
}

QStringList SubmitFilesAction::paths() const
{
    QStringList paths;
    for (const StoredFile& file : m_files)
        paths << file.path;
    return paths;
}

QString SubmitFilesAction::listName() const
{
    return QStringLiteral("SubmitList:%1:%2").arg(m_point.flowId, m_point.pointId);
}

void SubmitFilesAction::save(QSettings& settings) const
{
    settings.beginGroup(connectionKey(connection()));
    settings.beginGroup(kSubmitActions);
    const int stored = settings.beginReadArray(listName());
    settings.endArray();
    settings.beginWriteArray(listName());
    settings.setValue(kFlowId, m_point.flowId);
    settings.setValue(kSubmitPointId, m_point.pointId);
    // What the reloaded placeholders show.
    settings.setValue(kFlowName, m_point.flowName);
    settings.setValue(kSubmitPointName, m_point.pointName);
    for (int n = 0; n < m_files.size(); ++n) {
        const StoredFile& file = m_files.at(n);
        settings.setArrayIndex(stored + n);
        settings.setValue(kPath, file.path);
        settings.setValue(kJobName, file.jobName);
        settings.setValue(kRemoveAfterTransfer, file.removeAfterTransfer);
        settings.setValue(kAlsoRemoveAfterTransfer, file.alsoRemoveAfterTransfer);
        settings.setValue(kMayBeHeld, file.mayBeHeld);
        bool leftOut = false;
        settings.setValue(kMetadataXml, metadataXmlWithoutSecrets(file.metadataXml, leftOut));
        saveMetadata(settings, fillRecordsWithoutSecrets(file.metadata, leftOut));
        // Only a marked entry has these keys, so entries without secrets read as before.
        PendingSecretStore* store = PendingSecretStore::current();
        if (leftOut && store) {
            store->write(file.secretsKey, secretValuesText(file.metadataXml, file.metadata));
            settings.setValue(kSecretValuesKey, file.secretsKey);
        } else if (leftOut || file.secretsLeftOut) {
            settings.setValue(kSecretValuesLeftOut, true);
        }
        if (file.secretsTold)
            settings.setValue(kSecretValuesTold, true);
    }
    settings.endArray();
    settings.endGroup();
    settings.endGroup();
}

void SubmitFilesAction::saveMetadata(QSettings& settings, const QList<MetadataFillRecord>& metadata)
{
    settings.beginWriteArray(kMetadata);
    for (int m = 0; m < metadata.size(); ++m) {
        const MetadataFillRecord& value = metadata.at(m);
        settings.setArrayIndex(m);
        settings.setValue(QStringLiteral("DataFormat"), value.dataFormat);
        settings.setValue(QStringLiteral("DataType"), value.dataType);
        settings.setValue(QStringLiteral("Description"), value.description);
        settings.setValue(QStringLiteral("Label"), value.label);
        settings.setValue(QStringLiteral("RememberLastValue"), value.rememberLastValue);
        settings.setValue(QStringLiteral("Value"), value.value);
        settings.setValue(QStringLiteral("ValueIsRequired"), value.valueIsRequired);
        settings.setValue(QStringLiteral("_key"), value.key);
    }
    settings.endArray();
}

void SubmitFilesAction::load(QSettings& settings)
{
    m_point.flowId = settings.value(kFlowId).toString();
    m_point.pointId = settings.value(kSubmitPointId).toString();
    m_point.flowName = settings.value(kFlowName).toString();
    m_point.pointName = settings.value(kSubmitPointName).toString();
    m_point.serverName = connection().serverName();
    // The elements are counted as stored; "size" may be missing from a hand-edited file.
    const int count = int(settings.childGroups().size());
    for (int n = 0; n < count; ++n) {
        settings.setArrayIndex(n);
        StoredFile stored;
        stored.path = settings.value(kPath).toString();
        const QString secretsKey = settings.value(kSecretValuesKey).toString();
        PendingSecretStore* store = PendingSecretStore::current();
        // A file that is gone is read back all the same: its upload tells the user, who may cancel it.
        if (stored.path.isEmpty()) {
            if (store && !secretsKey.isEmpty())
                store->remove(secretsKey);
            continue;
        }
        stored.metadata = loadMetadata(settings);
        stored.metadataXml = settings.value(kMetadataXml).toString();
        stored.secretsLeftOut = settings.value(kSecretValuesLeftOut, false).toBool();
        if (!secretsKey.isEmpty()) {
            const QString secrets = store ? store->read(secretsKey) : QString();
            if (secrets.isEmpty())
                stored.secretsLeftOut = true;
            else
                restoreSecretValues(secrets, stored.metadataXml, stored.metadata);
        }
        stored.secretsKey = secretsKey.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : secretsKey;
        stored.secretsTold = settings.value(kSecretValuesTold, false).toBool();
        // Files stored before these keys existed keep the names and the flag they gave then.
        stored.jobName = settings.value(kJobName).toString();
        stored.removeAfterTransfer = settings.value(kRemoveAfterTransfer, false).toBool();
        stored.alsoRemoveAfterTransfer = settings.value(kAlsoRemoveAfterTransfer).toStringList();
        stored.mayBeHeld = settings.value(kMayBeHeld, false).toBool();
        noteSecretsLeftOut(stored.secretsLeftOut && !stored.secretsTold);
        makeOwnFile(stored);
        m_files.append(stored);
    }
}

QList<MetadataFillRecord> SubmitFilesAction::loadMetadata(QSettings& settings)
{
    QList<MetadataFillRecord> metadata;
    const int count = settings.beginReadArray(kMetadata);
    for (int m = 0; m < count; ++m) {
        settings.setArrayIndex(m);
        MetadataFillRecord value;
        value.dataFormat = settings.value(QStringLiteral("DataFormat")).toString();
        value.dataType = settings.value(QStringLiteral("DataType")).toString();
        value.description = settings.value(QStringLiteral("Description")).toString();
        value.label = settings.value(QStringLiteral("Label")).toString();
        value.rememberLastValue = settings.value(QStringLiteral("RememberLastValue")).toBool();
        value.value = settings.value(QStringLiteral("Value")).toString();
        value.valueIsRequired = settings.value(QStringLiteral("ValueIsRequired")).toBool();
        value.key = settings.value(QStringLiteral("_key")).toString();
        metadata.append(value);
    }
    settings.endArray();
    return metadata;
}

} // namespace ClientLib09
