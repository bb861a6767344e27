#pragma once

#include "GuiLib/Host/DatasetEntry.h"
#include "Mantlelib/Records/SubmitPointInfo.h"
#include "TorvexSupportCommon/Properties/IEditorManager.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QHeaderView;
class QWidget;
class Variable;

namespace GuiLib {

// What the shared libraries, the properties framework and the property-editor dialogs ask of the
// program that hosts them: settings, interface language, special folders, the main window, hooks
// around dialogs, and services only a flow-designing host gives (sample jobs, evaluation of
// variables and location paths, database access). A host that cannot give a service answers with
// an empty text or list, false, or success with emptied out-parameters; callers hide what depends
// on it.
//
// Registration: the first implementation constructed becomes instance() and installs itself as
// the editor manager (TorvexSupportUI::IEditorManager::setInstance: whatever manager was installed
// before is deleted, and the editor slot then owns the proxy). A later one does neither. A
// registered proxy that is destroyed leaves both slots empty. The host builds its proxy before
// any library dialog; callers call through instance() without a null test.
// Main thread only.
class IAppProxy : public TorvexSupportUI::IEditorManager
{
public:
    IAppProxy();

    // The registered implementation; null until the host builds one.
    static IAppProxy* instance();

    // Base: false. The preferences dialog names the client in its restart notice.
    virtual bool isClientApplication();
    virtual QVariant value(const QString& key, const QVariant& defaultValue) = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    // Called after a preference was stored (the database connections, editor id "dbconnections").
    // Base: nothing.
    virtual void preferenceChanged(const QString& key, const QVariant& value, const QString& editorId);
    // The name of the interface language's translations folder.
    virtual QString languageCode() = 0;
    // Start folder of file choosers whose context is "Application".
    virtual QString applicationsFolder() = 0;
    // Default start folder of file and folder choosers.
    virtual QString documentsFolder() = 0;
    // Root of the external editor's numbered working folders; empty skips that path.
    virtual QString propertySetsFolder() = 0;
    // The sample job files; flowId is in and out, jobInfo maps a job's path to "objectId-/-...-/-element".
    virtual QStringList sampleJobs(QString& flowId, QMap<QString, QString>& jobInfo) = 0;
    // True when submitPoints was filled with submit points whose metadata fields may be taken over.
    virtual bool availableMetadataFields(QString& text, QList<QVCore::SubmitPointInfo>& submitPoints) = 0;
    // The metadata datasets of a sample job.
    virtual QList<DatasetEntry> evaluateLocationPath(const QString& jobPrefix) = 0;
    // One result per text, in order; conditions is true for conditions, false for plain texts.
    virtual QStringList evaluateVariables(const QStringList& texts, const QString& jobPrefix, const QString& flowId,
                                          const QString& propertyName, const QString& objectId, bool conditions) = 0;
    // Called by dialog constructors after sizing.
    virtual void prepareDialog(QWidget* dialog) = 0;
    // Called right before a file or folder chooser opens.
    virtual void beforeFileDialog() = 0;
    virtual void restoreHeaderState(const QString& key, QHeaderView* header) = 0;
    // Called once per preference while the preference definitions are read.
    virtual void registerPreferenceDefault(const QString& key, const QVariant& defaultValue) = 0;
    // Spare operations: nothing calls them; they keep the order of those after them.
    virtual bool spareFlag() = 0;
    virtual void spareNotifyFirst(const QVariant& argument) = 0;
    virtual void spareNotify() = 0;
    virtual void spareNotifySecond(const QVariant& argument) = 0;
    // The system's ODBC data source names.
    virtual QStringList dataSourceNames() = 0;
    virtual QStringList databaseTables(const QString& dataSource) = 0;
    virtual QStringList tableColumns(const QString& dataSource, const QString& table) = 0;
    // Test run of an SQL statement on a sample job; true on success.
    virtual bool runSqlStatement(const QString& statement, const QString& dataSource, const QString& jobPrefix,
                                 const QString& flowId, const Variable& query, const QString& objectId,
                                 QString& result, QString& error) = 0;
    // dataSource: ODBC name, user name, password. False with the reason in message.
    virtual bool testDataSource(const QStringList& dataSource, QString& message) = 0;
    // The parent of editor dialogs that were given none.
    virtual QWidget* mainWindow() = 0;
    ~IAppProxy() override;
};

} // namespace GuiLib
