/*
 * Supplies the default behaviour of a property node: plain members behind getters and setters, and
 * neutral answers (no text, not editable by choice, neither bool nor enum) that subclasses
 * override. Setters here only store and emit no signal. The two tree searches at the end share one
 * recursive walk and differ only in what their visitor returns.
 */
#include "TorvexSupportCommon/Properties/IProperty.h"

#include "TorvexSupportCommon/Properties/IPropertyGroup.h"
#include "XmlVocabulary/XMLValues.h"

namespace TorvexSupportCommon {

IProperty::IProperty(const QString& localizedName, const QString& tagName, IPropertyParent* owner)
    : m_localizedName(localizedName),
      m_tagName(tagName),
      m_owner(owner),
      m_dependencyCondition(QVCore::XMLValues::CONDITION_EQUALS)
{
}

IProperty* IProperty::parentProperty() const
{
    return m_parent;
}

void IProperty::setParentProperty(IProperty* parent)
{
    // Only the back pointer changes; the parent's child list is not touched, so whoever edits that
    // list must keep both in step.
    m_parent = parent;
}

QString IProperty::localizedName() const
{
    return m_localizedName;
}

void IProperty::setLocalizedName(const QString& name)
{
    m_localizedName = name;
}

bool IProperty::isDependent() const
{
    return m_dependent;
}

void IProperty::setDependent(bool dependent)
{
    m_dependent = dependent;
}

QString IProperty::dependencyCondition() const
{
    return m_dependencyCondition;
}

void IProperty::setDependencyCondition(const QString& condition)
{
    m_dependencyCondition = condition;
}

void IProperty::setEditorData(QWidget*)
{
}

void IProperty::setModelData(QWidget*)
{
}

QString IProperty::editorText(QWidget*) const
{
    return QString();
}

QString IProperty::tagName() const
{
    return m_tagName;
}

QVariant IProperty::decoration() const
{
    return QVariant();
}

bool IProperty::connectPropertyChanged(QObject* receiver, const char* slot, bool)
{
    // String-based connect is resolved at run time: a mistyped slot yields false, not a build
    // error. A second identical call adds a second connection, so the slot then runs twice per
    // signal.
    return bool(connect(this, SIGNAL(propertyChanged()), receiver, slot));
}

bool IProperty::connectPropertyChangeFailed(QObject* receiver, const char* slot, bool)
{
    return bool(connect(this, SIGNAL(propertyChangeFailed()), receiver, slot));
}

bool IProperty::usesDisplayText() const
{
    return false;
}

QString IProperty::displayText() const
{
    return QString();
}

QString IProperty::shownValueText() const
{
    // Both calls are virtual, so a subclass changes the shown text by overriding them, not this
    // function.
    return usesDisplayText() ? displayText() : valueText();
}

bool IProperty::isEditable() const
{
    return true;
}

void IProperty::setEditable(bool)
{
}

bool IProperty::isValid() const
{
    return m_valid;
}

void IProperty::setValid(bool valid)
{
    m_valid = valid;
}

QValidator* IProperty::validator() const
{
    return m_validator;
}

void IProperty::setValidator(QValidator* validator)
{
    // Only the pointer is kept and nothing here deletes it, so the validator must outlive its use
    // by this property.
    m_validator = validator;
}

void IProperty::setToolTip(const QString& toolTip)
{
    m_toolTip = toolTip;
}

QString IProperty::toolTip() const
{
    return m_toolTip;
}

QString IProperty::editor() const
{
    return m_editor;
}

void IProperty::setEditor(const QString& editor)
{
    // Must run before the next line overwrites the key. Setting the same key again loses the older
    // one: after "a", "b", "b" the previous editor is "b", not "a".
    m_previousEditor = m_editor;
    m_editor = editor;
}

QString IProperty::previousEditor() const
{
    return m_previousEditor;
}

bool IProperty::hasEditorChoice() const
{
    return false;
}

QMap<QString, QString> IProperty::attributes() const
{
    return m_attributes;
}

void IProperty::setAttributes(const QMap<QString, QString>& attributes)
{
    m_attributes = attributes;
}

bool IProperty::isBool() const
{
    return false;
}

bool IProperty::isEnum() const
{
    return false;
}

namespace {

// Depth-first pre-order walk over every child, active or not; stops when visit answers true.
template <class Visit>
bool walk(IProperty* property, const Visit& visit)
{
    if (visit(property))
        return true;
    if (!property->isGroup())
        return false;
    auto* group = qobject_cast<IPropertyGroup*>(property);
    if (!group)
        return false;
    // Count and access must pass the same flag, or the index would refer to a different list of
    // children.
    for (int i = 0; i < group->childCount(false); ++i) {
        // A null child is skipped; a true result returns through all levels at once.
        if (IProperty* child = group->childAt(i, false); child && walk(child, visit))
            return true;
    }
    return false;
}

} // namespace

IProperty* IProperty::findProperty(IProperty* root, const QString& tagName)
{
    IProperty* found = nullptr;
    if (root) {
        walk(root, [&](IProperty* property) {
            if (property->tagName() != tagName)
                return false;
            found = property;
            return true;
        });
    }
    return found;
}

QList<IProperty*> collectProperties(IProperty* root)
{
    QList<IProperty*> properties;
    if (root) {
        walk(root, [&](IProperty* property) {
            properties.append(property);
            // Returning false keeps the walk going through the whole tree.
            return false;
        });
    }
    return properties;
}

} // namespace TorvexSupportCommon
