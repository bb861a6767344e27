#pragma once

#include "ClientLib/Sources/IPersistAction.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/MetadataFillRecord.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QList>

namespace ClientLib09 {

// One submission of files and folders to one submit point; a placeholder job per file.
class SubmitFilesAction : public IPersistAction
{
    Q_OBJECT

public:
    SubmitFilesAction(const SubmitPointRecord& point, const QList<JobInfo09>& jobs, QObject* parent = nullptr);

    const SubmitPointRecord& submitPoint() const { return m_point; }
    const QList<JobInfo09>& jobs() const { return m_jobs; }

    // Marks every file as waiting for its connection, then queues the uploads when connected.
    bool perform() override;
    bool isEmpty() const override { return m_jobs.isEmpty(); }
    // Appends to a list of the same name, so two submissions to one point both stay stored.
    void save(QSettings& settings) const override;
    // Positioned on the stored array; files that no longer exist are left out.
    void load(QSettings& settings) override;
    bool remove(const QString& name) override;

    QString listName() const;

private:
    static void saveMetadata(QSettings& settings, const QList<MetadataFillRecord>& metadata);
    static QList<MetadataFillRecord> loadMetadata(QSettings& settings);

    SubmitPointRecord m_point;
    QList<JobInfo09> m_jobs;
};

} // namespace ClientLib09
