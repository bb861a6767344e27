#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesDialog.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "Mantlelib/Fields/UpdateXMPRules.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerForm.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;
using TorvexSupportCommon::IProperty;

const QString kXmpRulesSplitterKey = QStringLiteral("Editors/UpdateXMPRulesDialog_SplitterState");
const QString kXmpRulesIcon = QStringLiteral(":/Images/img_Editable.png");

QString ruleNameOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

QToolButton* ruleToolButton(const QString& icon, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

UpdateXMPRulesDialog::UpdateXMPRulesDialog(const QString& rules, IPropertyParent* owner, QWidget* parent)
    : QDialog(parent)
    , m_rules(std::make_unique<UpdateXMPRules>(rules))
    , m_owner(owner)
{
    setWindowTitle(tr("Update XMP data"));

    auto* left = new QWidget(this);
    auto* leftLayout = new QGridLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(3);
    auto* rulesLabel = new QLabel(tr("Update rules"), left);
    rulesLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_list = new QListWidget(left);
    m_list->setObjectName(QStringLiteral("rulesList"));
    m_list->setStyleSheet(QStringLiteral("QListView { border: 1px solid gray; }"));
    m_list->setMinimumWidth(80);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QToolButton* addButton = ruleToolButton(QStringLiteral(":/Images/img_Add.png"), QStringLiteral("addButton"), left);
    QToolButton* removeButton =
        ruleToolButton(QStringLiteral(":/Images/img_Remove.png"), QStringLiteral("removeButton"), left);
    leftLayout->addWidget(rulesLabel, 0, 0, 1, 3);
    leftLayout->addWidget(m_list, 1, 0, 1, 3);
    leftLayout->addWidget(addButton, 2, 0);
    leftLayout->addWidget(removeButton, 2, 1);
    leftLayout->setRowStretch(1, 100);

    auto* right = new QWidget(this);
    auto* rightLayout = new QGridLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(3);
    auto* group = new QGroupBox(right);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    m_form = new TorvexSupportCommon::PropertiesExplorerForm(group);
    m_form->setObjectName(QStringLiteral("propertiesForm"));
    m_form->setMinimumWidth(200);
    groupLayout->addWidget(m_form);
    rightLayout->addWidget(new QLabel(tr("Rule Properties"), right), 0, 0);
    rightLayout->addWidget(group, 1, 0);
    rightLayout->setRowStretch(1, 100);

    auto* okButton = new QPushButton(tr("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(40);
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(cancelButton);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(left);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);
    layout->addLayout(buttonRow);

    connect(okButton, &QPushButton::clicked, this, &UpdateXMPRulesDialog::AcceptDialog);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(addButton, &QToolButton::clicked, this, &UpdateXMPRulesDialog::AddButtonClicked);
    connect(removeButton, &QToolButton::clicked, this, &UpdateXMPRulesDialog::RemoveButtonClicked);
    connect(m_list, &QListWidget::currentItemChanged, this, &UpdateXMPRulesDialog::CurrentItemChangeHandler);

    m_list->clear();
    if (m_rules->isValid()) {
        const QList<QVCore::FlowObjectField> fields = m_rules->getFields();
        for (const QVCore::FlowObjectField& rule : fields) {
            auto* item = new QListWidgetItem(QIcon(kXmpRulesIcon), rule.getProperty(XMLKey::RULE_NAME), m_list);
            item->setData(Qt::UserRole, rule.getName());
        }
    } else {
        m_rules = std::make_unique<UpdateXMPRules>();
    }
    m_list->setCurrentRow(0);

    setSizeGripEnabled(true);
    const QByteArray state = IAppProxy::instance()->value(kXmpRulesSplitterKey, QVariant()).toByteArray();
    if (!state.isEmpty())
        m_splitter->restoreState(state);
    EditorDialogParts::finishConstruction(this);
}

UpdateXMPRulesDialog::~UpdateXMPRulesDialog()
{
    clearForm();
    IAppProxy::instance()->setValue(kXmpRulesSplitterKey, m_splitter->saveState());
}

QString UpdateXMPRulesDialog::rulesXml() const
{
    return m_rules->toXmlString();
}

QString UpdateXMPRulesDialog::libraryContext()
{
    return QString();
}

QWidget* UpdateXMPRulesDialog::parentWidget()
{
    return this;
}

bool UpdateXMPRulesDialog::validateProperty(const QString&, QString&)
{
    return true;
}

QString UpdateXMPRulesDialog::parentName()
{
    return QStringLiteral("UpdateXMPRules");
}

QString UpdateXMPRulesDialog::propertyAttribute(const QString&, const QString&)
{
    return QString();
}

QStringList UpdateXMPRulesDialog::libraryItems(const QString&, const QString& tagName, const QString& libraryContext)
{
    return m_owner ? m_owner->libraryItems(m_owner->parentName(), tagName, libraryContext) : QStringList();
}

QString UpdateXMPRulesDialog::auxiliaryText()
{
    return QString();
}

void UpdateXMPRulesDialog::clearForm()
{
    m_form->clearProperties(nullptr);
    m_collection.reset();
}

void UpdateXMPRulesDialog::CurrentItemChangeHandler(QListWidgetItem* current, QListWidgetItem* previous)
{
    m_form->finishEditing();
    SubmitRule(previous);
    ShowRule(current);
}

void UpdateXMPRulesDialog::ShowRule(QListWidgetItem* item)
{
    if (!item)
        return;
    clearForm();
    const QVCore::FlowObjectField rule = m_rules->getField(ruleNameOf(item));
    m_collection.reset(m_properties.createCollection(this));
    IProperty* root = m_collection.get();

    QStringList keys{XMLKey::RULE_NAME, XMLKey::RULE_LOCATION_PATH, XMLKey::RULE_TYPE};
    const QString type = rule.getProperty(XMLKey::RULE_TYPE);
    if (type == XMLValues::XMPVALUETYPE_LOCALIZEDTEXT)
        keys << XMLKey::RULE_GENERIC_LANG << XMLKey::RULE_SPECIFIC_LANG;
    else if (type == XMLValues::XMPVALUETYPE_NUMBER)
        keys << XMLKey::RULE_PRECISION;
    for (const QString& key : keys) {
        IProperty* property = IProperty::findProperty(root, key);
        if (property && rule.hasProperty(key))
            property->setValue(rule.getProperty(key), true, true);
    }
    if (IProperty* value = IProperty::findProperty(root, XMLKey::RULE_VALUE)) {
        value->setEditor(rule.getSubType());
        value->setValue(rule.getValue(), true, true);
    }

    m_collection->connectPropertyChanged(this, SLOT(PropertyChangedHandler()), true);
    m_form->clearProperties(root);
}

void UpdateXMPRulesDialog::SubmitRule(QListWidgetItem* item)
{
    if (!item || !m_collection)
        return;
    QVCore::FlowObjectField rule = m_rules->getField(ruleNameOf(item));
    IProperty* root = m_collection.get();
    QStringList keys{XMLKey::RULE_NAME, XMLKey::RULE_LOCATION_PATH, XMLKey::RULE_TYPE};
    IProperty* typeProperty = IProperty::findProperty(root, XMLKey::RULE_TYPE);
    const QString type = typeProperty ? typeProperty->value().toString() : QString();
    // Only the keys of the current value type are written: a rule keeps the others as it had them.
    if (type == XMLValues::XMPVALUETYPE_LOCALIZEDTEXT)
        keys << XMLKey::RULE_GENERIC_LANG << XMLKey::RULE_SPECIFIC_LANG;
    else if (type == XMLValues::XMPVALUETYPE_NUMBER)
        keys << XMLKey::RULE_PRECISION;
    for (const QString& key : keys) {
        if (IProperty* property = IProperty::findProperty(root, key))
            rule.setProperty(key, property->value().toString());
    }
    if (IProperty* value = IProperty::findProperty(root, XMLKey::RULE_VALUE)) {
        rule.setProperty(XMLKey::SUBTYPE, value->editor());
        rule.setValue(value->value().toString());
    }
}

void UpdateXMPRulesDialog::AddButtonClicked()
{
    QString name;
    for (int number = 1; name.isEmpty() || EditorDialogParts::listShowsName(*m_list, name); ++number)
        name = tr("Update Rule %1").arg(number);
    const QVCore::FlowObjectField rule = m_rules->createUpdateXMPRule(name);
    auto* item = new QListWidgetItem(QIcon(kXmpRulesIcon), name, m_list);
    item->setData(Qt::UserRole, rule.getName());
    m_list->setCurrentItem(item);
}

void UpdateXMPRulesDialog::RemoveButtonClicked()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    for (QListWidgetItem* item : selected) {
        m_rules->RemoveField(ruleNameOf(item), false);
        delete m_list->takeItem(m_list->row(item));
    }
    if (!m_list->currentItem())
        clearForm();
}

void UpdateXMPRulesDialog::PropertyChangedHandler()
{
    auto* property = qobject_cast<IProperty*>(sender());
    QListWidgetItem* current = m_list->currentItem();
    if (!property || property->tagName() != XMLKey::RULE_NAME || !current)
        return;
    const QString name = property->value().toString();
    if (!EditorDialogParts::listShowsName(*m_list, name)) {
        current->setText(name);
        return;
    }
    property->setValue(property->previousValue(), true, true);
    // The row still shows the refused name: show the rule's properties again once the edit is over.
    QMetaObject::invokeMethod(
        this, [this] { m_form->clearProperties(m_collection.get()); }, Qt::QueuedConnection);
}

void UpdateXMPRulesDialog::AcceptDialog()
{
    m_form->finishEditing();
    SubmitRule(m_list->currentItem());
    accept();
}

} // namespace GuiLib
