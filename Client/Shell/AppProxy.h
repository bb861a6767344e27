#pragma once

#include "GuiLib/Host/IAppProxy.h"

#include <QCoreApplication>

namespace Client09 {

// TorvexClient's answers to the shared libraries, the properties framework and the property
// editors: the user's settings, the interface language, the special folders and the main window;
// property editing goes to the editor dispatch. The services of a flow-designing host are not
// TorvexClient's: they answer empty, false, or false with a message saying so, never a success
// for a check that was not run. Registered by the root object and kept until the process ends.
// Main thread.
class AppProxy : public GuiLib::IAppProxy
{
    Q_DECLARE_TR_FUNCTIONS(Client09::AppProxy)

public:
    QString editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled) override;
    bool isClientApplication() override;
    // The stored value as it was stored (a byte-array state comes back whole), else the default.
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
    // False, with the result emptied and the error saying that the client cannot run statements.
    bool runSqlStatement(const QString& statement, const QString& dataSource, const QString& jobPrefix,
                         const QString& flowId, const Variable& query, const QString& objectId, QString& result,
                         QString& error) override;
    // False, with the message saying that the client cannot test data sources.
    bool testDataSource(const QStringList& dataSource, QString& message) override;
    QWidget* mainWindow() override;
};

} // namespace Client09
