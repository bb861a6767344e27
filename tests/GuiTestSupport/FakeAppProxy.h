#pragma once

#include "GuiLib/Host/IAppProxy.h"
#include "tests/GuiTestSupport/FakeEditorManager.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

class QTemporaryDir;

namespace GuiTest {

// One call of a FakeAppProxy operation: its name ("value", "prepareDialog", ...) and its in-
// arguments (texts and variants as they came; widgets as QWidget*/QHeaderView* variants).
struct AppProxyCall
{
    QString operation;
    QVariantList arguments;
};

// A sample job the fake host offers (FakeAppProxy::addSampleJob): a real file, or a folder
// holding one file, named "_<prefix>_<name>" as server jobs are, of `bytes` bytes; listed in the
// job information as "<objectId>-/-<flowElement>" unless `listed` is false.
struct SampleJob
{
    QString prefix;
    QString name;
    qint64 bytes = 0;
    QString objectId;
    QString flowElement;
    bool folder = false;
    bool listed = true;
};

// A host application for tests of library code that asks the host, answering as TorvexClient's
// application proxy does:
//   - value/setValue keep the settings in memory; value returns the stored value (or the default)
//     as it was stored, so byte-array states (geometries, header states) come back whole;
//   - isClientApplication true; languageCode, applicationsFolder, documentsFolder,
//     propertySetsFolder and mainWindow as set (defaults "enUS", empty, empty, empty, null);
//   - sampleJobs: the jobs added with addSampleJob, in that order, with their job information and
//     the flow id set with setSampleFlowId (flowId untouched while there are none); none at first;
//   - evaluateVariables: one result per text from the table of answerEvaluation (empty for a text
//     it lacks);
//   - data sources, tables and columns: empty lists; spareFlag false; availableMetadataFields false, or, once offerSubmitPoints() was
//     called, true with the submit points offered (as a flow-designing host answers);
//   - runSqlStatement and testDataSource: out-texts emptied, true;
//   - the hooks (prepareDialog, beforeFileDialog, ...) do nothing; preferenceChanged is the base's.
// editProperty is recorded and answered by editors(), a FakeEditorManager of its own (never
// installed). Every call is recorded in calls(), editProperty included.
//
// Registration is IAppProxy's: the first proxy constructed becomes IAppProxy::instance() and the
// installed editor manager (deleting any manager installed before, e.g. a FakeEditorManager), so
// build it with new when something may install another manager later, which deletes it. Destroying
// it (delete, or the end of its scope) empties both slots.
class FakeAppProxy : public GuiLib::IAppProxy
{
public:
    FakeAppProxy();
    ~FakeAppProxy() override;

    QString editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled) override;
    bool isClientApplication() override;
    QVariant value(const QString& key, const QVariant& defaultValue) override;
    void setValue(const QString& key, const QVariant& value) override;
    QString languageCode() override;
    QString applicationsFolder() override;
    QString documentsFolder() override;
    QString propertySetsFolder() override;
    QStringList sampleJobs(QString& flowId, QMap<QString, QString>& jobInfo) override;
    bool availableMetadataFields(QString& text, QList<QVCore::SubmitPointInfo>& submitPoints) override;
    QList<GuiLib::DatasetEntry> evaluateLocationPath(const QString& jobPrefix) override;
    QStringList evaluateVariables(const QStringList& texts, const QString& jobPrefix, const QString& flowId,
                                  const QString& propertyName, const QString& objectId, bool conditions) override;
    void prepareDialog(QWidget* dialog) override;
    void beforeFileDialog() override;
    void restoreHeaderState(const QString& key, QHeaderView* header) override;
    void registerPreferenceDefault(const QString& key, const QVariant& defaultValue) override;
    bool spareFlag() override;
    void spareNotifyFirst(const QVariant& argument) override;
    void spareNotify() override;
    void spareNotifySecond(const QVariant& argument) override;
    QStringList dataSourceNames() override;
    QStringList databaseTables(const QString& dataSource) override;
    QStringList tableColumns(const QString& dataSource, const QString& table) override;
    bool runSqlStatement(const QString& statement, const QString& dataSource, const QString& jobPrefix,
                         const QString& flowId, const Variable& query, const QString& objectId, QString& result,
                         QString& error) override;
    bool testDataSource(const QStringList& dataSource, QString& message) override;
    QWidget* mainWindow() override;

    void setLanguageCode(const QString& code) { m_languageCode = code; }
    void setApplicationsFolder(const QString& folder) { m_applicationsFolder = folder; }
    void setDocumentsFolder(const QString& folder) { m_documentsFolder = folder; }
    void setPropertySetsFolder(const QString& folder) { m_propertySetsFolder = folder; }
    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    void offerSubmitPoints(const QList<QVCore::SubmitPointInfo>& submitPoints);
    // Makes the job's file (or folder) in a temporary folder of this proxy, removed with it, and
    // offers it; answers its absolute path (empty when it could not be written).
    QString addSampleJob(const SampleJob& job);
    void setSampleFlowId(const QString& flowId) { m_sampleFlowId = flowId; }
    // evaluateVariables answers `result` for `text`.
    void answerEvaluation(const QString& text, const QString& result) { m_evaluations.insert(text, result); }

    // The settings as stored by setValue (values unconverted).
    const QMap<QString, QVariant>& settings() const { return m_settings; }
    const QList<AppProxyCall>& calls() const { return m_calls; }
    // The operation names of calls(), in order.
    QStringList operations() const;
    // How many times the operation was called.
    int callCount(const QString& operation) const;
    // Scripts and records what editProperty answers.
    FakeEditorManager& editors() { return m_editors; }

private:
    void record(const QString& operation, const QVariantList& arguments = {});

    QMap<QString, QVariant> m_settings;
    QList<AppProxyCall> m_calls;
    FakeEditorManager m_editors;
    QString m_languageCode = QStringLiteral("enUS");
    QString m_applicationsFolder;
    QString m_documentsFolder;
    QString m_propertySetsFolder;
    QWidget* m_mainWindow = nullptr;
    bool m_offersSubmitPoints = false;
    QList<QVCore::SubmitPointInfo> m_submitPoints;
    std::unique_ptr<QTemporaryDir> m_sampleFolder;
    QStringList m_sampleJobs;
    QMap<QString, QString> m_sampleJobInfo;
    QString m_sampleFlowId;
    QMap<QString, QString> m_evaluations;
};

} // namespace GuiTest
