#include "ClientLib/Sources/SubmitFilesAction.h"

#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/SubmitJobInfo.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace ClientLib09 {

namespace {

const QLatin1String kSubmitActions("SubmitActions");
const QLatin1String kFlowId("FlowId");
const QLatin1String kSubmitPointId("SubmitPointId");
const QLatin1String kPath("path");
const QLatin1String kMetadata("Metadata");

} // namespace

SubmitFilesAction::SubmitFilesAction(const SubmitPointRecord& point, const QList<JobInfo09>& jobs, QObject* parent)
    : IPersistAction(ulong(point.serverId), parent), m_point(point)
{
    for (const JobInfo09& job : jobs)
        append(job);
}

void SubmitFilesAction::append(const JobInfo09& job)
{
    const TransferedFile* file = job.transferedFile;
    m_files.append({job.id, file ? file->path() : QString(), file ? file->metadata() : QList<MetadataFillRecord>()});
    m_waitingJobs.append(job);
}

bool SubmitFilesAction::perform()
{
    for (const JobInfo09& job : std::as_const(m_waitingJobs)) {
        if (job.transferedFile)
            job.transferedFile->setStatus(TransferedFile::WaitingForConnection);
    }
    if (!IPersistAction::perform())
        return false;
    ConnectionManager::instance()->submitFiles(serverId(), m_point, m_waitingJobs, std::move(m_ownedFiles));
    m_waitingJobs.clear();
    m_ownedFiles.clear();
    return true;
}

bool SubmitFilesAction::remove(const QString& name)
{
    const auto file = std::find_if(m_files.begin(), m_files.end(), [&](const StoredFile& stored) {
        return stored.jobKey == name;
    });
    if (file == m_files.end())
        return false;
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
    for (int n = 0; n < m_files.size(); ++n) {
        settings.setArrayIndex(stored + n);
        settings.setValue(kPath, m_files.at(n).path);
        saveMetadata(settings, m_files.at(n).metadata);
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
    // The elements are counted as stored; "size" may be missing from a hand-edited file.
    const int count = int(settings.childGroups().size());
    for (int n = 0; n < count; ++n) {
        settings.setArrayIndex(n);
        const QString path = settings.value(kPath).toString();
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        auto& owned = m_ownedFiles.emplace_back(std::make_unique<OwnedUploadFile>(path, loadMetadata(settings)));
        append(makeSubmitJobInfo(m_point, owned->file(), owned->progressor()));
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
