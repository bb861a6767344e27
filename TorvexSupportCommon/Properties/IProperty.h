#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class IPropertyParent;
class QValidator;
class QWidget;

namespace TorvexSupportCommon {

// One node of a property tree: a named, typed value described by a property definition, with
// the editor keys by which it is set. The operations below are the whole model that the explorer,
// the in-place editor, the form and the metadata explorer work on; concrete classes fill in the
// value (GenericProperty) or the children (PropertyCollection).
//
// Ownership: a tree is owned by its root (a group deletes the children still in its list); a
// property has no QObject parent. The owner (IPropertyParent) is not owned.
// Main thread only; the signals go through Qt's usual connections.
class IProperty : public QObject
{
    Q_OBJECT

public:
    IProperty(const QString& localizedName, const QString& tagName, IPropertyParent* owner);

    virtual IProperty* parentProperty() const;
    virtual void setParentProperty(IProperty* parent);
    virtual QString localizedName() const;
    virtual void setLocalizedName(const QString& name);
    virtual QVariant value() const = 0;
    // silent: no propertyChanged(); force: assign even an equal value.
    virtual void setValue(const QVariant& value, bool silent, bool force) = 0;
    // The value held before the last assignment.
    virtual QVariant previousValue() const = 0;
    virtual QVariant dependencyValue() const = 0;
    virtual void setDependencyValue(const QVariant& value) = 0;
    virtual bool isDependent() const;
    virtual void setDependent(bool dependent);
    virtual QString dependencyCondition() const;
    virtual void setDependencyCondition(const QString& condition);
    // Callers descend into children only when this is true.
    virtual bool isGroup() const = 0;
    // The property's in-place editor, its edits reported to receiver's SLOT(...). In place: the
    // editor sits in a view cell and draws its fields without frames.
    virtual QWidget* createEditor(QWidget* parent, QObject* receiver, const char* slot, bool inPlace = false) = 0;
    virtual void connectInvokeLastEditor(QWidget* editor, QObject* sender, const char* signal) = 0;
    virtual void connectLineTextEdited(QWidget* editor, QObject* receiver, const char* slot) = 0;
    virtual void setEditorData(QWidget* editor);
    virtual void setModelData(QWidget* editor);
    virtual QString editorText(QWidget* editor) const;
    virtual QString valueText() const = 0;
    virtual QString tagName() const;
    virtual IProperty* child(int index) = 0;
    virtual QVariant decoration() const;
    // Connects propertyChanged() (propertyChangeFailed()) to the receiver's SLOT(...). A group
    // connects every descendant too when recursive is true; a leaf ignores the flag.
    virtual bool connectPropertyChanged(QObject* receiver, const char* slot, bool recursive);
    virtual bool connectPropertyChangeFailed(QObject* receiver, const char* slot, bool recursive);
    // Whether the value column shows displayText() rather than the raw value; not in the base.
    virtual bool usesDisplayText() const;
    virtual QString displayText() const;
    // The value's text as the value column and the tool tips show it, the one rule both read:
    // displayText() where usesDisplayText() says so, else valueText().
    QString shownValueText() const;
    virtual bool isEditable() const;
    virtual void setEditable(bool editable);
    // False paints the name in red.
    virtual bool isValid() const;
    virtual void setValid(bool valid);
    virtual QValidator* validator() const;
    virtual void setValidator(QValidator* validator);
    virtual void setToolTip(const QString& toolTip);
    virtual QString toolTip() const;
    // The key of the current editor; setEditor keeps the one before as the previous editor.
    virtual QString editor() const;
    virtual void setEditor(const QString& editor);
    virtual QString previousEditor() const;
    virtual bool hasEditorChoice() const;
    virtual QMap<QString, QString> attributes() const;
    virtual void setAttributes(const QMap<QString, QString>& attributes);
    virtual bool isBool() const;
    virtual bool isEnum() const;

    IPropertyParent* owner() const { return m_owner; }

    // The first property under root (root included), depth first, whose tag name equals tagName
    // (case-sensitive); inactive dependents count. Null when none, or when root is null.
    static IProperty* findProperty(IProperty* root, const QString& tagName);

signals:
    void propertyChanged();
    void propertyChangeFailed();

private:
    IProperty* m_parent = nullptr;
    QString m_localizedName;
    QString m_tagName;
    bool m_dependent = false;
    IPropertyParent* m_owner;
    bool m_valid = true;
    QValidator* m_validator = nullptr;
    QString m_toolTip;
    QString m_editor;
    QString m_previousEditor;
    QMap<QString, QString> m_attributes;
    QString m_dependencyCondition;
};

// root followed by all its descendants, depth first (inactive dependents too); empty for null.
QList<IProperty*> collectProperties(IProperty* root);

} // namespace TorvexSupportCommon
