/*
 * Shows one metadata field definition in a properties form and turns edits into follow-up changes.
 * loadField() has MetadataProperties build and fill a property collection, which the form then
 * displays; submitField() has the same object write that collection back into a definition. This
 * widget owns the collection while the form merely refers to it, so the form is detached before
 * the collection, or a property in it, is deleted. Edits arrive in propertyChangedHandler(), which
 * announces them and schedules the delayed rebuilds.
 */
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsEdit.h"

#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataProperties.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerForm.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;
using TorvexSupportCommon::IProperty;

constexpr int kRemodelDelayMs = 200;

// The properties whose change decides which editors the default value has.
bool shapesDefault(const QString& tagName)
{
    return tagName == XMLKey::TYPE || tagName == XMLKey::FORMAT || tagName == QLatin1String("DropdownItems");
}

} // namespace

MetadataFieldsEdit::MetadataFieldsEdit(const QString& contextName, QWidget* parent)
    : QWidget(parent)
    , m_form(new TorvexSupportCommon::PropertiesExplorerForm)
    , m_properties(std::make_unique<MetadataProperties>(contextName))
{
    m_form->setObjectName(QStringLiteral("fieldProperties"));
    m_form->clearProperties(nullptr);
    // The form was made without a parent; putting it in the layout of this box gives it one, and
    // with that an owner.
    auto* box = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(m_form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

MetadataFieldsEdit::~MetadataFieldsEdit()
{
    // The form is a child widget and outlives the members of this class, so it must let go of the
    // properties before m_collection is destroyed.
    clearFieldEditor();
}

int MetadataFieldsEdit::lackingWidth() const
{
    int lacking = 0;
    for (const QLineEdit* edit : m_form->findChildren<QLineEdit*>()) {
        // Visibility is asked relative to the form, so the measure also works before the dialog is
        // on screen. Hidden echo modes are left out because their text is not what the line
        // displays.
        if (edit->isVisibleTo(m_form) && edit->echoMode() == QLineEdit::Normal)
            lacking = qMax(lacking, ReadableTexts::lineEditWidthFor(edit, edit->text()) - edit->width());
    }
    for (const QComboBox* list : m_form->findChildren<QComboBox*>()) {
        // An editable list has a line edit of its own, which the loop above has already measured.
        if (list->isVisibleTo(m_form) && !list->isEditable())
            lacking = qMax(lacking, list->sizeHint().width() - list->width());
    }
    return lacking;
}

void MetadataFieldsEdit::clearFieldEditor()
{
    // The form lets go of the properties before they are deleted.
    m_form->clearProperties(nullptr);
    m_collection.reset();
}

void MetadataFieldsEdit::loadField(QVCore::FlowObjectField field)
{
    clearFieldEditor();
    m_collection.reset(m_properties->createCollection());
    m_properties->loadProperties(field, m_collection.get());
    // Connected after loading, so that filling in the values is not announced as edits.
    m_collection->connectPropertyChanged(this, SLOT(propertyChangedHandler()), true);
    // Locking follows loadProperties() because that replaces the default value's property with a
    // new one, which has to be locked too.
    m_properties->lockSubmitField(field, m_collection.get());
    m_form->clearProperties(m_collection.get());
}

void MetadataFieldsEdit::submitField(QVCore::FlowObjectField& field)
{
    if (m_collection)
        m_properties->storeProperties(m_collection.get(), field);
}

IProperty* MetadataFieldsEdit::labelProperty() const
{
    return m_collection ? IProperty::findProperty(m_collection.get(), XMLKey::NAME) : nullptr;
}

QLineEdit* MetadataFieldsEdit::labelField() const
{
    return m_form->lineEditOf(labelProperty());
}

void MetadataFieldsEdit::showLabel(const QString& label)
{
    m_form->showText(labelProperty(), label);
}

void MetadataFieldsEdit::propertyChangedHandler()
{
    // The slot relies on sender(), so calling it directly does nothing.
    auto* property = qobject_cast<IProperty*>(sender());
    if (!property)
        return;
    const QString tagName = property->tagName();
    const QString value = property->value().toString();
    emit fieldPropertyChanged(tagName, value);

    if (shapesDefault(tagName)) {
        // An announcement that leaves the value as it was starts no rebuild.
        if (property->value() != property->previousValue())
            QTimer::singleShot(kRemodelDelayMs, this, &MetadataFieldsEdit::remodelDefaultProperty);
    } else if (tagName == XMLKey::MD_VALUEISREQUIRED) {
        if (IProperty* display = IProperty::findProperty(m_collection.get(), XMLKey::MD_DISPLAYFIELD)) {
            display->setValue(XMLValues::YES, false, false);
            // Locked while a value is required, open again for the other answer.
            display->setEditable(value != XMLValues::YES);
        }
        QTimer::singleShot(kRemodelDelayMs, this, &MetadataFieldsEdit::reloadProperties);
    }
}

void MetadataFieldsEdit::reloadProperties()
{
    if (!m_collection)
        return;
    m_form->clearProperties(m_collection.get());
    emit formRebuilt();
}

void MetadataFieldsEdit::remodelDefaultProperty()
{
    // The field may have been cleared during the delay that led here.
    if (!m_collection)
        return;
    // rebuildDefaultProperty() deletes the former default property, so the form must not be
    // holding it at that moment.
    m_form->clearProperties(nullptr);
    m_properties->rebuildDefaultProperty(m_collection.get());
    m_form->clearProperties(m_collection.get());
    emit formRebuilt();
}

} // namespace GuiLib
