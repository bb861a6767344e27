#include "GuiLib/PropertiesExplorer/Databases/DataSourceDialog.h"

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
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertyCollection;

const QString kDataSourceSplitterKey = QStringLiteral("Editors/DatabaseConnectionsDialog_SplitterState");

QIcon databaseIcon()
{
    return QIcon(QStringLiteral(":/Images/img_Database.png"));
}

} // namespace

DataSourceDialog::DataSourceDialog(const QString& dataSourcesXml, QWidget* parent)
    : QDialog(parent)
    , m_dataSources(std::make_unique<DataSourceFields>(dataSourcesXml))
    , m_properties(std::make_unique<DataSourceProperties>())
{
    setWindowTitle(tr("ODBC data sources"));
    buildLayout();
    fillList();
    setSizeGripEnabled(true);
    const QByteArray state = QSettings().value(kDataSourceSplitterKey).toByteArray();
    if (!state.isEmpty())
        m_splitter->restoreState(state);
    EditorDialogParts::finishConstruction(this);
}

DataSourceDialog::~DataSourceDialog()
{
    dropCollection();
    QSettings().setValue(kDataSourceSplitterKey, m_splitter->saveState());
}

void DataSourceDialog::buildLayout()
{
    auto* left = new QWidget;
    auto* leftGrid = new QGridLayout(left);
    leftGrid->setContentsMargins(0, 0, 0, 0);
    leftGrid->setSpacing(3);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("sourceList"));
    m_list->setStyleSheet(QStringLiteral("QListView { border: 1px solid gray; }"));
    m_list->setMinimumWidth(80);
    m_addButton = new QToolButton;
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setIcon(QIcon(QStringLiteral(":/Images/img_Add.png")));
    m_removeButton = new QToolButton;
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeButton->setIcon(QIcon(QStringLiteral(":/Images/img_Remove.png")));
    leftGrid->addWidget(new QLabel(tr("ODBC sources")), 0, 0, 1, 3);
    leftGrid->addWidget(m_list, 1, 0, 1, 3);
    leftGrid->addWidget(m_addButton, 2, 0);
    leftGrid->addWidget(m_removeButton, 2, 1);
    leftGrid->setRowStretch(1, 1);
    leftGrid->setColumnStretch(2, 1);

    auto* right = new QWidget;
    auto* rightGrid = new QGridLayout(right);
    rightGrid->setContentsMargins(0, 0, 0, 0);
    rightGrid->setSpacing(3);
    auto* group = new QGroupBox;
    auto* groupLayout = new QVBoxLayout(group);
    m_form = new TorvexSupportCommon::PropertiesExplorerForm;
    m_form->setObjectName(QStringLiteral("propertiesForm"));
    m_form->setMinimumWidth(200);
    m_form->setContentsMargins(0, 0, 0, 0);
    // No margins; the rows lie against each other, and each name keeps the form's room before its
    // field.
    if (auto* formLayout = qobject_cast<QFormLayout*>(m_form->layout())) {
        formLayout->setContentsMargins(0, 0, 0, 0);
        formLayout->setVerticalSpacing(0);
    }
    m_checkButton = new QPushButton(tr("Check connection"));
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    // Return in a field presses OK, as in the other editors; a check runs only when asked for.
    m_checkButton->setAutoDefault(false);
    groupLayout->addWidget(m_form);
    groupLayout->addLayout(EditorDialogParts::rowAfterStretch({m_checkButton}));
    groupLayout->addStretch();
    rightGrid->addWidget(new QLabel(tr("Properties")), 0, 0);
    rightGrid->addWidget(group, 1, 0);
    rightGrid->setRowStretch(1, 1);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->addWidget(left);
    m_splitter->addWidget(right);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 100);

    m_okButton = new QPushButton(tr("Ok"));
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(EditorDialogParts::rowAfterStretch({m_okButton, m_cancelButton}));

    connect(m_okButton, &QPushButton::clicked, this, &DataSourceDialog::AcceptDialog);
    connect(m_cancelButton, &QPushButton::clicked, this, &DataSourceDialog::reject);
    connect(m_addButton, &QToolButton::clicked, this, &DataSourceDialog::AddButtonClicked);
    connect(m_removeButton, &QToolButton::clicked, this, &DataSourceDialog::RemoveButtonClicked);
    connect(m_list, &QListWidget::currentItemChanged, this, &DataSourceDialog::CurrentItemChangeHandler);
    connect(m_checkButton, &QPushButton::clicked, this, &DataSourceDialog::CheckConnectionButtonClicked);
}

QListWidgetItem* DataSourceDialog::appendRow(const QString& shownName, const QString& recordName)
{
    auto* item = new QListWidgetItem(databaseIcon(), shownName, m_list);
    item->setData(Qt::UserRole, recordName);
    return item;
}

void DataSourceDialog::fillList()
{
    m_list->clear();
    if (m_dataSources->isValid()) {
        const QList<QVCore::FlowObjectField> records = m_dataSources->getFields();
        for (const QVCore::FlowObjectField& record : records)
            appendRow(record.getProperty(XMLKey::DB_NAME), record.getName());
    } else {
        m_dataSources = std::make_unique<DataSourceFields>();
    }
    m_list->setCurrentRow(0);
    updateCheckButton();
}

void DataSourceDialog::updateCheckButton()
{
    m_checkButton->setVisible(m_list->count() > 0);
}

void DataSourceDialog::dropCollection()
{
    if (!m_collection)
        return;
    m_form->clearProperties(nullptr);
    m_collection.reset();
}

QString DataSourceDialog::dataSourcesXml() const
{
    return m_dataSources->toXmlString();
}

IProperty* DataSourceDialog::nameProperty() const
{
    return m_collection ? IProperty::findProperty(m_collection.get(), XMLKey::DB_NAME) : nullptr;
}

QLineEdit* DataSourceDialog::nameField() const
{
    QWidget* editor = m_form->editorOf(nameProperty());
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

void DataSourceDialog::finishNameEdit(QListWidgetItem* item)
{
    IProperty* property = nameProperty();
    if (!item || !property)
        return;
    // The row shows the stored name. A name differs from the others in more than case and in more
    // than blanks around it: SQL statements name their data source by this text.
    const QString typed = property->value().toString();
    const QString name = typed.trimmed();
    QString kept = item->text();
    if (name != kept && !EditorDialogParts::listShowsName(*m_list, name)) {
        kept = name;
        item->setText(kept);
        QVCore::FlowObjectField record = m_dataSources->getField(item->data(Qt::UserRole).toString());
        if (!record.isNull())
            record.setProperty(XMLKey::DB_NAME, kept);
    }
    if (typed == kept)
        return;
    property->setValue(kept, true, false);
    if (QLineEdit* field = nameField())
        field->setText(kept);
}

void DataSourceDialog::AddButtonClicked()
{
    finishNameEdit(m_list->currentItem());
    const QString base = tr("Data Source");
    QString name = base;
    int counter = 0;
    while (EditorDialogParts::listShowsName(*m_list, name))
        name = QStringLiteral("%1 %2").arg(base).arg(++counter);
    const QVCore::FlowObjectField record = m_dataSources->createDataSourceField(name);
    m_list->setCurrentItem(appendRow(name, record.getName()));
    updateCheckButton();
}

void DataSourceDialog::RemoveButtonClicked()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    for (QListWidgetItem* item : selected) {
        m_dataSources->RemoveField(item->data(Qt::UserRole).toString(), false);
        delete m_list->takeItem(m_list->row(item));
    }
    if (!m_list->currentItem())
        dropCollection();
    updateCheckButton();
}

void DataSourceDialog::CurrentItemChangeHandler(QListWidgetItem* current, QListWidgetItem* previous)
{
    finishNameEdit(previous);
    SubmitConnection(previous);
    ShowConnection(current);
}

void DataSourceDialog::SubmitConnection(QListWidgetItem* item)
{
    if (!item || !m_collection)
        return;
    const QString recordName = item->data(Qt::UserRole).toString();
    QVCore::FlowObjectField record = m_dataSources->getField(recordName);
    if (record.isNull())
        return;
    // A password that could not be read stays as stored until the user enters it again.
    const IProperty* password = IProperty::findProperty(m_collection.get(), XMLKey::DB_PASSWORD);
    const bool keepStored =
        m_passwordsToEnterAgain.contains(recordName) && password && password->value().toString().isEmpty();
    QVCore::FlowObjectField stored(recordName);
    copyStoredPassword(record, stored);
    copyPropertiesToDataSource(m_collection.get(), record);
    if (keepStored)
        copyStoredPassword(stored, record);
    else
        m_passwordsToEnterAgain.remove(recordName);
}

void DataSourceDialog::ShowConnection(QListWidgetItem* item)
{
    dropCollection();
    if (!item)
        return;
    m_collection.reset(m_properties->createPropertyCollection(this));
    const QString recordName = item->data(Qt::UserRole).toString();
    const bool readable = copyDataSourceToProperties(m_dataSources->getField(recordName), m_collection.get());
    m_form->clearProperties(m_collection.get());
    // Each keystroke reaches the property; the name is taken only once its edit ends.
    if (QLineEdit* field = nameField())
        connect(field, &QLineEdit::editingFinished, this, &DataSourceDialog::PropertyChangedHandler);
    if (!readable && !m_passwordsToEnterAgain.contains(recordName)) {
        m_passwordsToEnterAgain.insert(recordName);
        QMessageBox box(QMessageBox::Warning, tr("Data source password"),
                        tr("The password of the data source \"%1\" was stored with another scrambling key "
                           "than the one now set (\"ExternalData/DatabasePasswordKey\"), so it cannot be read. "
                           "Please enter the password again; until you do, the stored one is kept as it is.")
                            .arg(item->text()),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void DataSourceDialog::PropertyChangedHandler()
{
    finishNameEdit(m_list->currentItem());
}

void DataSourceDialog::AcceptDialog()
{
    finishNameEdit(m_list->currentItem());
    SubmitConnection(m_list->currentItem());
    accept();
}

void DataSourceDialog::CheckConnectionButtonClicked()
{
    if (!m_collection)
        return;
    QString dsn;
    QString user;
    QString password;
    for (int index = 0; index < m_collection->childCount(false); ++index) {
        IProperty* child = m_collection->childAt(index, false);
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

QString DataSourceDialog::libraryContext()
{
    return QString();
}

QWidget* DataSourceDialog::parentWidget()
{
    return this;
}

bool DataSourceDialog::validateProperty(const QString&, QString&)
{
    return true;
}

QString DataSourceDialog::parentName()
{
    return QVCore::XMLValues::DATABASE_CONNECTIONS;
}

QString DataSourceDialog::propertyAttribute(const QString&, const QString&)
{
    return QString();
}

QStringList DataSourceDialog::libraryItems(const QString&, const QString& tagName, const QString&)
{
    if (tagName == XMLKey::DB_DSN)
        return IAppProxy::instance()->dataSourceNames();
    return {};
}

QString DataSourceDialog::auxiliaryText()
{
    return QString();
}

} // namespace GuiLib
