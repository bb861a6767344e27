#pragma once

#include "GuiLib/PropertiesExplorer/Dialogs/RecordListDialog.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class DataSourceFields;
class QPushButton;

namespace GuiLib {

class DataSourceProperties;

// Edits the list of named data sources (DataSourceFields as XML): add, remove and rename data
// sources and edit each one's properties (DataSourceProperties) in a property form, with the steps
// of a RecordListDialog. Edits reach the list when another row becomes current or the dialog is
// accepted; the caller then reads dataSourcesXml(). A text that is not a data source list starts
// with an empty one. New rows are "Data Source", then "Data Source 1", 2, ... (the first free).
//
// A shown name ("Name") is stored without its leading and trailing blanks; the row shows it as it
// is typed, and it is checked and stored when its edit ends; a name the list's name rule refuses
// (RecordListSteps: empty, another row's, the stored name in other case) is not stored and the
// form shows the stored name again. Return in a field
// ends its edit and presses OK; "Check connection" (shown while there are rows; never pressed by
// Return) asks the host (IAppProxy::testDataSource) with DSN, user name and the plain password;
// the password is never shown or logged. A password scrambled with another key than the current
// one is not shown: the user is told (once per data source) and asked for it again, and the stored
// one is kept until a new one is entered. The DSN chooser offers the host's names
// (IAppProxy::dataSourceNames).
//
// Object names: the list "sourceList", "checkButton", and those of RecordListDialog. The splitter
// state is kept in the application's Qt settings ("Editors/DatabaseConnectionsDialog_SplitterState").
// Needs a registered IAppProxy. Main thread only.
class DataSourceDialog : public RecordListDialog
{
    Q_OBJECT

public:
    DataSourceDialog(const QString& dataSourcesXml, QWidget* parent);
    ~DataSourceDialog() override;

    QString dataSourcesXml() const;

    // IPropertyParent: the host's DSN names for "DSN"; the context "DatabaseConnections".
    QStringList libraryItems(const QString& contextName, const QString& tagName,
                             const QString& libraryContext) override;

private slots:
    void CheckConnectionButtonClicked();

private:
    TorvexFields& records() override;
    QVCore::FlowObjectField createRecord(const QString& shownName) override;
    QString numberedName(int number) const override;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> collectionOf(
        const QVCore::FlowObjectField& record) override;
    void writeRecord(TorvexSupportCommon::PropertyCollection& collection, QVCore::FlowObjectField& record) override;
    QString nameOf(const QString& typed) const override;
    void recordShown(QListWidgetItem* item) override;
    void rowsChanged() override;

    QPushButton* m_checkButton;
    std::unique_ptr<DataSourceFields> m_dataSources;
    std::unique_ptr<DataSourceProperties> m_properties;
    // Records whose password was scrambled with another key and has not been entered again.
    QSet<QString> m_passwordsToEnterAgain;
    // The record just shown has such a password and the user has not been told yet.
    bool m_tellAboutPassword = false;
};

} // namespace GuiLib
