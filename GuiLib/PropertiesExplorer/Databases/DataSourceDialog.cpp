/*
 * Supplies the data source side of a record list dialog: the overrides give the base class its
 * records, names and property collections. A record goes out through collectionOf() as an editable
 * collection and comes back through writeRecord(). Both share m_passwordsToEnterAgain, so a
 * password the present key cannot read is put back as stored instead of being overwritten by the
 * empty field. recordShown() has to follow collectionOf() for the same record, because it acts on
 * the flag set there.
 */
#include "GuiLib/PropertiesExplorer/Databases/DataSourceDialog.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Databases/DataSourceProperties.h"
#include "Mantlelib/Fields/DataSourceFields.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerForm.h"
#include "TorvexSupportCommon/Properties/IProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QFormLayout>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertyCollection;

} // namespace

DataSourceDialog::DataSourceDialog(const QString& dataSourcesXml, QWidget* parent)
    : RecordListDialog({tr("ODBC sources"), tr("Properties"), tr("Ok"), tr("Cancel"), QStringLiteral("sourceList"),
                        QStringLiteral(":/Images/img_Database.png"), XMLKey::DB_NAME,
                        QVCore::XMLValues::DATABASE_CONNECTIONS,
                        QStringLiteral("Editors/DatabaseConnectionsDialog_SplitterState"),
                        EditorDialogParts::SplitterStore::Application},
                       parent)
    , m_checkButton(new QPushButton(tr("Check connection")))
    , m_dataSources(readRecords<DataSourceFields>(dataSourcesXml))
    , m_properties(std::make_unique<DataSourceProperties>())
{
    setWindowTitle(tr("ODBC data sources"));
    // No margins; the rows lie against each other, and each name keeps the form's room before its
    // field.
    form()->setContentsMargins(0, 0, 0, 0);
    // Only a QFormLayout has the spacing between rows set here; with another layout, or none, this
    // step is passed over.
    if (auto* formLayout = qobject_cast<QFormLayout*>(form()->layout())) {
        formLayout->setContentsMargins(0, 0, 0, 0);
        formLayout->setVerticalSpacing(0);
    }
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    // Return in a field presses OK, as in the other editors; a check runs only when asked for.
    DialogButtons::returnPressesNone({m_checkButton});
    formBox()->addLayout(EditorDialogParts::rowAfterStretch({m_checkButton}));
    formBox()->addStretch();
    connect(m_checkButton, &QPushButton::clicked, this, &DataSourceDialog::CheckConnectionButtonClicked);
    // The list is filled last: overrides such as rowsChanged() and collectionOf() use the button
    // and the members set up above.
    listRecords();
}

DataSourceDialog::~DataSourceDialog() = default;

QString DataSourceDialog::dataSourcesXml() const
{
    return m_dataSources->toXmlString();
}

TorvexFields& DataSourceDialog::records()
{
    return *m_dataSources;
}

QVCore::FlowObjectField DataSourceDialog::createRecord(const QString& shownName)
{
    return m_dataSources->createDataSourceField(shownName);
}

// Number 1 gives the bare name and each later number a suffix one lower: 2 gives "Data Source 1",
// 3 gives "Data Source 2".
QString DataSourceDialog::numberedName(int number) const
{
    const QString base = tr("Data Source");
    return number == 1 ? base : QStringLiteral("%1 %2").arg(base).arg(number - 1);
}

QString DataSourceDialog::nameOf(const QString& typed) const
{
    // SQL statements name their data source by this text: blanks around it are no part of it.
    return typed.trimmed();
}

void DataSourceDialog::rowsChanged()
{
    m_checkButton->setVisible(list()->count() > 0);
}

std::unique_ptr<PropertyCollection> DataSourceDialog::collectionOf(const QVCore::FlowObjectField& record)
{
    std::unique_ptr<PropertyCollection> collection(m_properties->createPropertyCollection(this));
    const bool readable = copyDataSourceToProperties(record, collection.get());
    // The set is asked before the name goes into it, so the user is told only once: the first
    // showing of an unreadable record sets the flag, the next finds the name and leaves it false.
    // The flag is worked out anew on each call, so it speaks for the latest record only.
    m_tellAboutPassword = !readable && !m_passwordsToEnterAgain.contains(record.getName());
    if (!readable)
        m_passwordsToEnterAgain.insert(record.getName());
    return collection;
}

void DataSourceDialog::recordShown(QListWidgetItem* item)
{
    if (!m_tellAboutPassword)
        return;
    // Cleared before exec(), which runs its own event loop: a record shown meanwhile must not
    // bring up the same message again.
    m_tellAboutPassword = false;
    QMessageBox box(QMessageBox::Warning, tr("Data source password"),
                    tr("The password of the data source \"%1\" was stored with another scrambling key "
                       "than the one now set (\"ExternalData/DatabasePasswordKey\"), so it cannot be read. "
                       "Please enter the password again; until you do, the stored one is kept as it is.")
                        .arg(item->text()),
                    QMessageBox::Ok, this);
    // The name is the user's own text; as plain text, a name such as "<b>x</b>" appears as typed
    // and not as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void DataSourceDialog::writeRecord(PropertyCollection& collection, QVCore::FlowObjectField& record)
{
    const QString recordName = record.getName();
    // A password that could not be read stays as stored until the user enters it again.
    const IProperty* password = IProperty::findProperty(&collection, XMLKey::DB_PASSWORD);
    // An empty field means "not entered again" only for a record in the set; for any other record
    // it is a real empty password and gets stored.
    const bool keepStored =
        m_passwordsToEnterAgain.contains(recordName) && password && password->value().toString().isEmpty();
    // The stored password and its check are saved aside first, because
    // copyPropertiesToDataSource() overwrites both with values made from the empty field. An
    // unreadable password has a check, as one without counts as readable, so both values are put
    // back together.
    QVCore::FlowObjectField stored(recordName);
    copyStoredPassword(record, stored);
    copyPropertiesToDataSource(&collection, record);
    if (keepStored)
        copyStoredPassword(stored, record);
    else
        m_passwordsToEnterAgain.remove(recordName);
}

void DataSourceDialog::CheckConnectionButtonClicked()
{
    // The values come from the shown collection, not from m_dataSources, so edits not yet written
    // to the record are what gets tested. A password that could not be read is empty here until it
    // is entered again.
    PropertyCollection* shown = collection();
    if (!shown)
        return;
    QString dsn;
    QString user;
    QString password;
    for (int index = 0; index < shown->childCount(false); ++index) {
        IProperty* child = shown->childAt(index, false);
        const QString tag = child->tagName();
        if (tag == XMLKey::DB_DSN)
            dsn = child->value().toString();
        else if (tag == XMLKey::DB_USERNAME)
            user = child->value().toString();
        else if (tag == XMLKey::DB_PASSWORD)
            password = child->value().toString();
    }
    QString message;
    if (IAppProxy::instance()->testDataSource({dsn, user, password}, message)) {
        QMessageBox::information(this, tr("Check result"), tr("Connection successful"), QMessageBox::Ok);
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Check result"), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QStringList DataSourceDialog::libraryItems(const QString&, const QString& tagName, const QString&)
{
    if (tagName == XMLKey::DB_DSN)
        return IAppProxy::instance()->dataSourceNames();
    return {};
}

} // namespace GuiLib
