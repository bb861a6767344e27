/*
 * Turns a text of field definitions into an editable form and back into text. Loading parses the
 * text into m_definitions, puts dates and remembered values into them and only then builds the
 * properties in m_root that the form shows. From there on the current values live in the
 * properties: values() copies them into a copy of the definitions, matched by tag name. The two
 * tag sets filled on loading decide what a change stores and what counts as incomplete. Focusing
 * is split in two, as a field can be scrolled to only after layout: startAtTop() notes the field
 * and bringFieldIntoSight() uses the note up.
 */
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"

#include "Mantlelib/Fields/SecretValues.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "XmlVocabulary/XMLValues.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace TorvexSupportUI {

using TorvexSupportCommon::FieldDefinition;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::IPropertyGroup;
using TorvexSupportCommon::PropertyCollection;
using QVCore::XMLValues;

namespace {

// What may be remembered of a value of the field: the value without its secrets (nothing of a
// secret).
QString rememberable(const FieldDefinition& definition, const QString& value)
{
    return QVCore::withoutSecrets(definition.tagName, definition.editorType, definition.editorList, value);
}

// A field the user can fill in: it has a property and is not read-only.
bool isFillable(const FieldDefinition& definition)
{
    return definition.makesProperty() && !definition.readOnly;
}

// Only the inline subtype counts: a date field with another subtype keeps its empty value.
bool isInlineOf(const FieldDefinition& definition, const QString& editorType)
{
    return definition.editorType == editorType && definition.subtype == XMLValues::EDITOR_INLINE;
}

} // namespace

GTSUMetadataExplorer::GTSUMetadataExplorer(QWidget* parent)
    : PropertiesExplorerForm(parent),
      m_settingsKey(QStringLiteral("%1"))
{
    // Typing reaches dataChanged() directly and stores nothing; a property's own change goes
    // through dataChangedHandler(), which also remembers the value.
    connect(this, &PropertiesExplorerForm::valueEdited, this, &GTSUMetadataExplorer::dataChanged);
}

GTSUMetadataExplorer::~GTSUMetadataExplorer()
{
    // The rows point at the properties: they go first.
    clearProperties(nullptr);
}

// Does not touch fields already loaded; their later changes are stored under the new key. An empty
// key switches remembering off, both reading and storing.
void GTSUMetadataExplorer::setSettingsKey(const QString& key)
{
    m_settingsKey = key;
}

void GTSUMetadataExplorer::loadFields(const QString& text)
{
    // The rows' editors and models point at the previous properties: empty the form first.
    clearProperties(nullptr);
    m_root.reset();
    // Emptied before the early return, so an empty text leaves no definitions and no tags of the
    // previous load behind.
    m_definitions.clear();
    m_rememberedTags.clear();
    m_requiredTags.clear();
    if (text.isEmpty())
        return;

    m_definitions = TorvexSupportCommon::parseMetadataFields(text);
    // Comes before the remembered values, so a remembered date replaces today's.
    fillEmptyDates();
    for (const FieldDefinition& definition : std::as_const(m_definitions)) {
        // Hidden and read-only fields enter neither set: they are never remembered and never hold
        // up completion.
        if (!isFillable(definition))
            continue;
        if (definition.rememberLastValue)
            m_rememberedTags.insert(definition.tagName);
        if (definition.valueIsRequired)
            m_requiredTags.insert(definition.tagName);
    }
    // Needs the set of remembered tags filled above and must come before the properties are built,
    // as these take their values from the definitions.
    restoreRememberedValues();

    m_root = std::make_unique<PropertyCollection>(m_definitions, QString(), this);
    // SLOT() passes the handler's name as text, so a renamed handler still compiles and is missed
    // only at run time.
    m_root->connectPropertyChanged(this, SLOT(dataChangedHandler()), true);
    clearProperties(m_root.get());
}

// A value that does not parse is treated like an empty one: "tomorrow" becomes today's date. Runs
// over all definitions, hidden and read-only ones included.
void GTSUMetadataExplorer::fillEmptyDates()
{
    for (FieldDefinition& definition : m_definitions) {
        if (isInlineOf(definition, XMLValues::EDITORTYPE_DATE)
            && !QDate::fromString(definition.value, Qt::ISODate).isValid())
            definition.value = QDate::currentDate().toString(Qt::ISODate);
        else if (isInlineOf(definition, XMLValues::EDITORTYPE_DATETIME)
                 && !QDateTime::fromString(definition.value, Qt::ISODate).isValid())
            definition.value = QDateTime::currentDateTime().toString(Qt::ISODate);
    }
}

void GTSUMetadataExplorer::restoreRememberedValues()
{
    if (m_settingsKey.isEmpty() || m_rememberedTags.isEmpty())
        return;
    QSettings settings;
    for (FieldDefinition& definition : m_definitions) {
        if (!m_rememberedTags.contains(definition.tagName))
            continue;
        const QString key = settingsKeyOf(definition.tagName);
        QString stored = settings.value(key).toString();
        // Remembered with secrets by an earlier version: they go now.
        const QString kept = rememberable(definition, stored);
        if (kept != stored) {
            stored = kept;
            // Nothing is left once the secrets are out, so the key itself goes instead of staying
            // with an empty value.
            if (stored.isEmpty())
                settings.remove(key);
            else
                settings.setValue(key, stored);
        }
        // With nothing stored the field keeps the value it was loaded with.
        if (!stored.isEmpty())
            definition.value = stored;
    }
}

QString GTSUMetadataExplorer::settingsKeyOf(const QString& tagName) const
{
    // Only the template's own placeholder, its last: a flow or point id before it may hold "%1"
    // or "%2F" of its own, which QString::arg would fill.
    static const QRegularExpression placeholder(QStringLiteral("%\\d{1,2}"));
    // Each match overwrites the one before, so the last stays. With the tag "Owner",
    // "Metadata/h:1:a%2Fb:p:%5" matches at "%2" and "%5" and gives "Metadata/h:1:a%2Fb:p:Owner". A
    // template without a placeholder leaves -1 and is returned as it is.
    qsizetype at = -1;
    QRegularExpressionMatch match;
    for (auto it = placeholder.globalMatch(m_settingsKey); it.hasNext();) {
        match = it.next();
        at = match.capturedStart();
    }
    if (at < 0)
        return m_settingsKey;
    // Works on a copy, since replace() changes the string it is called on.
    return QString(m_settingsKey).replace(at, match.capturedLength(), tagName);
}

QString GTSUMetadataExplorer::values() const
{
    if (!m_root)
        return QString();
    // The first property of each tag name, depth first.
    QHash<QString, IProperty*> properties;
    const QList<IProperty*> all = TorvexSupportCommon::collectProperties(m_root.get());
    for (IProperty* property : all) {
        if (!properties.contains(property->tagName()))
            properties.insert(property->tagName(), property);
    }
    // A copy, so m_definitions keeps the values as loaded. Definitions that share a tag name all
    // get the value of the first property with it.
    QList<FieldDefinition> definitions = m_definitions;
    for (FieldDefinition& definition : definitions) {
        if (IProperty* property = properties.value(definition.tagName))
            definition.value = property->valueText();
    }
    return TorvexSupportCommon::metadataFieldsToXml(definitions);
}

bool GTSUMetadataExplorer::isComplete() const
{
    return !firstIncompleteProperty();
}

QString GTSUMetadataExplorer::incompleteReason() const
{
    IProperty* property = firstIncompleteProperty();
    if (!property)
        return QString();
    // Uses the label the user sees in the form; the property's own name serves where the row has
    // none.
    const QLabel* label = labelOf(property);
    const QString name = label ? label->text() : property->localizedName();
    // Asked in the same order as in isPropertyComplete(), so a field that is both invalid and
    // empty is reported as invalid.
    if (!isValueValid(property))
        return tr("Correct \"%1\": its value is not valid.").arg(name);
    return tr("Fill in \"%1\": it is required.").arg(name);
}

// isComplete() and incompleteReason() both rest on this search, so they can't disagree. A group is
// checked before its children, which names the field higher up first.
IProperty* GTSUMetadataExplorer::firstIncompleteProperty() const
{
    if (!m_root)
        return nullptr;
    for (int i = 0; i < m_root->childCount(false); ++i) {
        IProperty* property = m_root->childAt(i, false);
        if (!isPropertyComplete(property))
            return property;
        auto* group = property->isGroup() ? qobject_cast<IPropertyGroup*>(property) : nullptr;
        if (!group)
            continue;
        for (int j = 0; j < group->childCount(true); ++j) {
            if (!isPropertyComplete(group->child(j)))
                return group->child(j);
        }
    }
    return nullptr;
}

bool GTSUMetadataExplorer::isPropertyComplete(IProperty* property) const
{
    // What the user can't edit counts as complete; otherwise the form could never be finished.
    if (!property || !property->isEditable())
        return true;
    if (!isValueValid(property))
        return false;
    return !m_requiredTags.contains(property->tagName()) || !property->valueText().isEmpty();
}

void GTSUMetadataExplorer::dataChangedHandler()
{
    // sender() is set only while a signal is being delivered; called directly, the handler stores
    // nothing and just emits dataChanged().
    auto* property = qobject_cast<IProperty*>(sender());
    if (property && m_rememberedTags.contains(property->tagName()) && !m_settingsKey.isEmpty()) {
        // The property alone is not enough: taking out the secrets needs the editor type and list
        // from the definition. Without a definition the value stays empty and is not stored.
        const auto definition = std::find_if(m_definitions.cbegin(), m_definitions.cend(),
            [property](const FieldDefinition& loaded) { return loaded.tagName == property->tagName(); });
        const QString value = definition == m_definitions.cend() ? QString() : rememberable(*definition, property->valueText());
        // Emptying a field leaves the remembered value as it was.
        if (!value.isEmpty())
            QSettings().setValue(settingsKeyOf(property->tagName()), value);
    }
    emit dataChanged();
}

QWidget* GTSUMetadataExplorer::firstFieldToFill() const
{
    if (!m_root)
        return nullptr;
    // The focusable part of a row's editor (its line edit, list or date field), in the form's order.
    const auto focusableIn = [this](IProperty* property) -> QWidget* {
        QWidget* editor = editorOf(property);
        // Visibility is asked relative to the form, so the search also works before the window is
        // shown.
        if (!editor || !editor->isVisibleTo(this) || !editor->isEnabled())
            return nullptr;
        if (QLineEdit* line = lineEditOf(property))
            return line->isEnabled() ? line : nullptr;
        // The focus chain starts at the editor itself, runs on through its parts and is left at
        // the first widget outside it.
        for (QWidget* part = editor; part; part = part->nextInFocusChain()) {
            if (part != editor && !editor->isAncestorOf(part))
                break;
            // Tests one bit of the policy: StrongFocus (3) contains TabFocus (1) and passes,
            // ClickFocus (2) does not.
            if ((part->focusPolicy() & Qt::TabFocus) && part->isEnabled() && part->isVisibleTo(this))
                return part;
        }
        return nullptr;
    };
    const QList<IProperty*> shown = TorvexSupportCommon::collectProperties(m_root.get());
    for (IProperty* property : shown) {
        // A required empty field whose row can't take the focus is passed over, and the search
        // goes on to the next.
        if (property->isEditable() && m_requiredTags.contains(property->tagName()) && property->valueText().isEmpty()) {
            if (QWidget* field = focusableIn(property))
                return field;
        }
    }
    for (IProperty* property : shown) {
        if (QWidget* field = focusableIn(property))
            return field;
    }
    return nullptr;
}

QScrollArea* GTSUMetadataExplorer::enclosingScrollArea() const
{
    QScrollArea* area = nullptr;
    // The qualified call matters: this class overrides parentWidget() to return null, and the loop
    // would end at once without finding an area.
    for (QWidget* up = QWidget::parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea*>(up);
    return area;
}

void GTSUMetadataExplorer::startAtTop(Focus focus)
{
    QScrollArea* area = enclosingScrollArea();
    if (area)
        area->verticalScrollBar()->setValue(0);
    QWidget* field = focus == Focus::FirstField ? firstFieldToFill() : nullptr;
    // Set even when null, so that a field noted by an earlier call is not scrolled to later.
    m_fieldToFocus = field;
    if (!field)
        return;
    // As a Tab into it gives it, and a dialog's show; a window not shown yet gives it as it shows.
    field->setFocus(Qt::TabFocusReason);
    // The zero timer waits until control is back in the event loop. While the area is not visible
    // nothing is queued here; showEvent() does it then.
    if (area && area->isVisible())
        QTimer::singleShot(0, this, &GTSUMetadataExplorer::bringFieldIntoSight);
}

void GTSUMetadataExplorer::showEvent(QShowEvent* event)
{
    PropertiesExplorerForm::showEvent(event);
    // Showing the form again does not scroll it: the note is gone after its first use.
    if (m_fieldToFocus)
        QTimer::singleShot(0, this, &GTSUMetadataExplorer::bringFieldIntoSight);
}

// In sight once the rows just made are laid out.
void GTSUMetadataExplorer::bringFieldIntoSight()
{
    // Takes the note and clears it in one step. The pointer is null if the field was deleted in
    // the meantime, for example by another loadFields() before the timer fired.
    const QPointer<QWidget> field = std::exchange(m_fieldToFocus, nullptr);
    QScrollArea* area = enclosingScrollArea();
    if (!field || !area || !area->isVisible() || !isAncestorOf(field))
        return;
    // The area learns how far it scrolls from the form's layout.
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    area->ensureWidgetVisible(field);
}

QWidget* GTSUMetadataExplorer::parentWidget()
{
    return nullptr;
}

QString GTSUMetadataExplorer::parentName()
{
    return XMLValues::METADATA_EXPLORER;
}

} // namespace TorvexSupportUI
