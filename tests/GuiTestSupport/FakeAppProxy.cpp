/*
 * Plays the host application from values held in memory. Each host operation first logs its name
 * and arguments through record(), then answers from members the test filled beforehand, or with a
 * fixed result. The test therefore sets the answers first, runs the code under test, and reads
 * calls(), operations() or callCount() afterwards. Sample jobs are the exception to memory:
 * addSampleJob writes them to disk, and sampleJobs later hands out their paths.
 */
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QWidget>

namespace GuiTest {

namespace {

// Writes the letter x `bytes` times from one buffer, so the whole size is held in memory. A write
// that comes short counts as failed; 0 bytes make an empty file.
bool writeBytes(const QString& path, qint64 bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'x')) == bytes;
}

} // namespace

// Constructor and destructor are defined here because the header only declares QTemporaryDir, and
// the unique_ptr member needs the complete type to delete it.
FakeAppProxy::FakeAppProxy() = default;
FakeAppProxy::~FakeAppProxy() = default;

QString FakeAppProxy::editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled)
{
    // Only the key and the current value are logged here; editors().calls() has the whole edit.
    record(QStringLiteral("editProperty"), {edit.editorKey, edit.currentValue});
    return m_editors.editProperty(edit, cancelled);
}

bool FakeAppProxy::isClientApplication()
{
    record(QStringLiteral("isClientApplication"));
    return true;
}

QVariant FakeAppProxy::value(const QString& key, const QVariant& defaultValue)
{
    record(QStringLiteral("value"), {key, defaultValue});
    // A missing key answers the default without storing it, so settings() shows only what setValue
    // put in.
    return m_settings.value(key, defaultValue);
}

void FakeAppProxy::setValue(const QString& key, const QVariant& value)
{
    record(QStringLiteral("setValue"), {key, value});
    // A second value for a key replaces the first here, while calls() keeps both.
    m_settings.insert(key, value);
}

QString FakeAppProxy::languageCode()
{
    record(QStringLiteral("languageCode"));
    return m_languageCode;
}

QString FakeAppProxy::applicationsFolder()
{
    record(QStringLiteral("applicationsFolder"));
    return m_applicationsFolder;
}

QString FakeAppProxy::documentsFolder()
{
    record(QStringLiteral("documentsFolder"));
    return m_documentsFolder;
}

QString FakeAppProxy::propertySetsFolder()
{
    record(QStringLiteral("propertySetsFolder"));
    return m_propertySetsFolder;
}

QStringList FakeAppProxy::sampleJobs(QString& flowId, QMap<QString, QString>& jobInfo)
{
    // Logged before flowId is overwritten below, so the record holds the caller's value.
    record(QStringLiteral("sampleJobs"), {flowId});
    if (m_sampleJobs.isEmpty())
        return QStringList();
    flowId = m_sampleFlowId;
    jobInfo = m_sampleJobInfo;
    return m_sampleJobs;
}

QString FakeAppProxy::addSampleJob(const SampleJob& job)
{
    // Made with the first job and shared by the later ones, so a proxy without sample jobs touches
    // no disk.
    if (!m_sampleFolder)
        m_sampleFolder = std::make_unique<QTemporaryDir>();
    if (!m_sampleFolder->isValid())
        return QString();
    // Prefix "A1" and name "x.pdf" give "_A1_x.pdf". A second job with the same prefix and name
    // gets the same path: it writes over the file, and the path is then offered twice.
    const QString path = m_sampleFolder->filePath(QLatin1Char('_') + job.prefix + QLatin1Char('_') + job.name);
    // The folder has to exist before content.bin is written, since QFile creates no folders; &&
    // keeps that order and skips the write when mkpath fails.
    const bool written = job.folder
        ? QDir().mkpath(path) && writeBytes(path + QStringLiteral("/content.bin"), job.bytes)
        : writeBytes(path, job.bytes);
    // Leaves before the lists are touched, so a job that could not be written is not offered.
    if (!written)
        return QString();
    m_sampleJobs.append(path);
    // An unlisted job is still among the paths sampleJobs returns, but jobInfo has no entry for
    // it. A listed one with object "7" and element "2" reads "7-/-2".
    if (job.listed)
        m_sampleJobInfo.insert(path, job.objectId + QStringLiteral("-/-") + job.flowElement);
    return path;
}

bool FakeAppProxy::availableMetadataFields(QString&, QList<QVCore::SubmitPointInfo>& submitPoints)
{
    record(QStringLiteral("availableMetadataFields"));
    if (!m_offersSubmitPoints)
        return false;
    submitPoints = m_submitPoints;
    return true;
}

void FakeAppProxy::offerSubmitPoints(const QList<QVCore::SubmitPointInfo>& submitPoints)
{
    // A flag apart from the list, so that offering an empty list still makes
    // availableMetadataFields answer true.
    m_offersSubmitPoints = true;
    m_submitPoints = submitPoints;
}

QList<GuiLib::DatasetEntry> FakeAppProxy::evaluateLocationPath(const QString& jobPrefix)
{
    record(QStringLiteral("evaluateLocationPath"), {jobPrefix});
    return QList<GuiLib::DatasetEntry>();
}

QStringList FakeAppProxy::evaluateVariables(const QStringList& texts, const QString& jobPrefix, const QString& flowId,
                                            const QString& propertyName, const QString& objectId, bool conditions)
{
    record(QStringLiteral("evaluateVariables"), {texts, jobPrefix, flowId, propertyName, objectId, conditions});
    QStringList results;
    // Results keep the places of their texts: for "a" and "b" with only "b" answered as "2", the
    // list is an empty text, then "2".
    for (const QString& text : texts)
        results.append(m_evaluations.value(text));
    return results;
}

void FakeAppProxy::prepareDialog(QWidget* dialog)
{
    // The variant holds the bare pointer and does not keep the dialog alive: once the dialog is
    // gone, only compare it.
    record(QStringLiteral("prepareDialog"), {QVariant::fromValue(dialog)});
}

void FakeAppProxy::beforeFileDialog()
{
    record(QStringLiteral("beforeFileDialog"));
}

void FakeAppProxy::restoreHeaderState(const QString& key, QHeaderView* header)
{
    record(QStringLiteral("restoreHeaderState"), {key, QVariant::fromValue(header)});
}

void FakeAppProxy::registerPreferenceDefault(const QString& key, const QVariant& defaultValue)
{
    record(QStringLiteral("registerPreferenceDefault"), {key, defaultValue});
}

bool FakeAppProxy::spareFlag()
{
    record(QStringLiteral("spareFlag"));
    return false;
}

void FakeAppProxy::spareNotifyFirst(const QVariant& argument)
{
    record(QStringLiteral("spareNotifyFirst"), {argument});
}

void FakeAppProxy::spareNotify()
{
    record(QStringLiteral("spareNotify"));
}

void FakeAppProxy::spareNotifySecond(const QVariant& argument)
{
    record(QStringLiteral("spareNotifySecond"), {argument});
}

QStringList FakeAppProxy::dataSourceNames()
{
    record(QStringLiteral("dataSourceNames"));
    return QStringList();
}

QStringList FakeAppProxy::databaseTables(const QString& dataSource)
{
    record(QStringLiteral("databaseTables"), {dataSource});
    return QStringList();
}

QStringList FakeAppProxy::tableColumns(const QString& dataSource, const QString& table)
{
    record(QStringLiteral("tableColumns"), {dataSource, table});
    return QStringList();
}

bool FakeAppProxy::runSqlStatement(const QString& statement, const QString& dataSource, const QString& jobPrefix,
                                   const QString& flowId, const Variable&, const QString& objectId, QString& result,
                                   QString& error)
{
    // The Variable argument is not logged, nor are the two out-texts.
    record(QStringLiteral("runSqlStatement"), {statement, dataSource, jobPrefix, flowId, objectId});
    result.clear();
    error.clear();
    return true;
}

bool FakeAppProxy::testDataSource(const QStringList& dataSource, QString& message)
{
    record(QStringLiteral("testDataSource"), {dataSource});
    message.clear();
    return true;
}

QWidget* FakeAppProxy::mainWindow()
{
    record(QStringLiteral("mainWindow"));
    return m_mainWindow;
}

QStringList FakeAppProxy::operations() const
{
    QStringList names;
    for (const AppProxyCall& call : m_calls)
        names.append(call.operation);
    return names;
}

int FakeAppProxy::callCount(const QString& operation) const
{
    // Counts whole names, case included, so a misspelt operation gives 0 just as one never called
    // does.
    return int(operations().count(operation));
}

void FakeAppProxy::record(const QString& operation, const QVariantList& arguments)
{
    m_calls.append({operation, arguments});
}

} // namespace GuiTest
