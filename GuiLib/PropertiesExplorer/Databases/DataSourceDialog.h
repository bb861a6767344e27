#pragma once

#include "TorvexSupportCommon/Properties/IPropertyParent.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class DataSourceFields;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;
class QToolButton;

namespace TorvexSupportCommon {
class PropertiesExplorerForm;
class PropertyCollection;
}

namespace GuiLib {

class DataSourceProperties;

// Edits the list of named data sources (DataSourceFields as XML): add, remove and rename data
// sources and edit each one's properties (DataSourceProperties) in a property form. Edits reach
// the list when another row becomes current or the dialog is accepted; the caller then reads
// dataSourcesXml(). A text that is not a data source list starts with an empty one.
//
// A shown name ("Name") that another row already shows, ignoring case, is undone. "Check
// connection" (shown while there are rows) asks the host (IAppProxy::testDataSource) with DSN,
// user name and the plain password; the password is never shown or logged. The DSN chooser offers
// the host's names (IAppProxy::dataSourceNames).
//
// Object names: "sourceList", "addButton", "removeButton", "propertiesForm", "splitter",
// "checkButton", "okButton", "cancelButton". The splitter state is kept in the application's Qt
// settings ("Editors/DatabaseConnectionsDialog_SplitterState"). Needs a registered IAppProxy.
// Main thread only.
class DataSourceDialog : public QDialog, public IPropertyParent
{
    Q_OBJECT

public:
    DataSourceDialog(const QString& dataSourcesXml, QWidget* parent);
    ~DataSourceDialog() override;

    QString dataSourcesXml() const;

    // IPropertyParent: no library context, the dialog as parent, every value acceptable, the
    // context "DatabaseConnections", the host's DSN names for "DSN".
    QString libraryContext() override;
    QWidget* parentWidget() override;
    bool validateProperty(const QString& tagName, QString& warning) override;
    QString parentName() override;
    QString propertyAttribute(const QString& tagName, const QString& attributeKey) override;
    QStringList libraryItems(const QString& contextName, const QString& tagName,
                             const QString& libraryContext) override;
    QString auxiliaryText() override;

private slots:
    void AddButtonClicked();
    void RemoveButtonClicked();
    void CurrentItemChangeHandler(QListWidgetItem* current, QListWidgetItem* previous);
    void PropertyChangedHandler();
    void SubmitConnection(QListWidgetItem* item);
    void ShowConnection(QListWidgetItem* item);
    void AcceptDialog();
    void CheckConnectionButtonClicked();

private:
    void buildLayout();
    void fillList();
    void dropCollection();
    void updateCheckButton();
    QListWidgetItem* appendRow(const QString& shownName, const QString& recordName);

    QListWidget* m_list = nullptr;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_removeButton = nullptr;
    TorvexSupportCommon::PropertiesExplorerForm* m_form = nullptr;
    QSplitter* m_splitter = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_checkButton = nullptr;
    std::unique_ptr<DataSourceFields> m_dataSources;
    std::unique_ptr<DataSourceProperties> m_properties;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> m_collection;
};

} // namespace GuiLib
