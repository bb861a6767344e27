/*
 * Implements the host interface of the shared libraries for the client, mostly by forwarding.
 * Settings go through a temporary QSettings in each call, folders and the language code come from
 * the Foundation helpers, and property edits go to TorvexEditorManager. The class adds no fields,
 * so its methods need no order among themselves. The other overrides return fixed answers or do
 * nothing.
 */
#include "Client/Shell/AppProxy.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Foundation/QtBridge/GflShellFolders.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"

#include <QSettings>

namespace Client09 {

QString AppProxy::editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled)
{
    return GuiLib::TorvexEditorManager::editProperty(edit, cancelled);
}

bool AppProxy::isClientApplication()
{
    return true;
}

QVariant AppProxy::value(const QString& key, const QVariant& defaultValue)
{
    // A default-constructed QSettings finds its storage through the organization and application
    // names of QCoreApplication, so these must be set before the first call. Instances on the same
    // storage share their changes within the process, so a value written by setValue is seen here
    // at once.
    return QSettings().value(key, defaultValue);
}

void AppProxy::setValue(const QString& key, const QVariant& value)
{
    QSettings().setValue(key, value);
}

QString AppProxy::languageCode()
{
    // The setting is read anew at each call, so a changed language shows in the next answer.
    // "English" stands in only when the key is missing.
    return gflLanguageFolder(
        QSettings().value(QStringLiteral("UserInterface/Language"), QStringLiteral("English")).toString());
}

QString AppProxy::applicationsFolder()
{
    return gflProgramFilesFolder();
}

QString AppProxy::documentsFolder()
{
    return gflDocumentsFolder();
}

QString AppProxy::propertySetsFolder()
{
    return QString();
}

QStringList AppProxy::sampleJobs(QString&, QMap<QString, QString>&)
{
    return QStringList();
}

bool AppProxy::availableMetadataFields(QString&, QList<QVCore::SubmitPointInfo>&)
{
    // Both output arguments stay as the caller passed them.
    return false;
}

QList<GuiLib::DatasetEntry> AppProxy::evaluateLocationPath(const QString&)
{
    return QList<GuiLib::DatasetEntry>();
}

QStringList AppProxy::evaluateVariables(const QStringList&, const QString&, const QString&, const QString&,
                                        const QString&, bool)
{
    return QStringList();
}

void AppProxy::prepareDialog(QWidget*)
{
}

void AppProxy::beforeFileDialog()
{
}

void AppProxy::restoreHeaderState(const QString&, QHeaderView*)
{
}

void AppProxy::registerPreferenceDefault(const QString&, const QVariant&)
{
}

bool AppProxy::spareFlag()
{
    return false;
}

void AppProxy::spareNotifyFirst(const QVariant&)
{
}

void AppProxy::spareNotify()
{
}

void AppProxy::spareNotifySecond(const QVariant&)
{
}

QStringList AppProxy::dataSourceNames()
{
    return QStringList();
}

QStringList AppProxy::databaseTables(const QString&)
{
    return QStringList();
}

QStringList AppProxy::tableColumns(const QString&, const QString&)
{
    return QStringList();
}

bool AppProxy::runSqlStatement(const QString&, const QString&, const QString&, const QString&, const Variable&,
                               const QString&, QString& result, QString& error)
{
    // Emptied so that a caller reusing the string cannot take an earlier result for this
    // statement's.
    result.clear();
    error = tr("%1 cannot run SQL statements.").arg(GTCTorvexBranding::instance()->productName());
    return false;
}

bool AppProxy::testDataSource(const QStringList&, QString& message)
{
    message = tr("%1 cannot test data sources.").arg(GTCTorvexBranding::instance()->productName());
    return false;
}

QWidget* AppProxy::mainWindow()
{
    const ClientCore* core = ClientCore::instance();
    // Null until a ClientCore exists, so callers must be able to work without a parent window.
    return core ? core->window() : nullptr;
}

} // namespace Client09
