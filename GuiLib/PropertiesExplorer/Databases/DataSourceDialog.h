#pragma once

#include "TorvexSupportCommon/Properties/IPropertyParent.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class DataSourceFields;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;
class QToolButton;

namespace TorvexSupportCommon {
class IProperty;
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
// A shown name ("Name") is checked and stored when its edit ends (the field loses the focus, Return,
// another row, add, OK), without its leading and trailing blanks; a name that a row already shows,
// ignoring case and those blanks (its own row included, so a change of case alone as well), is
// refused and the form shows the stored name again. Return in a field ends its edit and presses
// OK, the default button; "Check connection" (shown while there are rows; never pressed by
// Return) asks the host (IAppProxy::testDataSource) with DSN,
// user name and the plain password; the password is never shown or logged. A password scrambled
// with another key than the current one is not shown: the user is told (once per data source) and
// asked for it again, and the stored one is kept until a new one is entered. The DSN chooser offers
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
    // Checks the name typed for the row's data source and stores it, or shows the stored one again.
    void finishNameEdit(QListWidgetItem* item);
    TorvexSupportCommon::IProperty* nameProperty() const;
    QLineEdit* nameField() const;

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
    // Records whose password was scrambled with another key and has not been entered again.
    QSet<QString> m_passwordsToEnterAgain;
};

} // namespace GuiLib
