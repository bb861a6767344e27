#pragma once

#include "TorvexSupportCommon/Explorer/PropertiesExplorerForm.h"
#include "TorvexSupportCommon/Properties/FieldDefinition.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

class QScrollArea;

namespace TorvexSupportCommon {
class PropertyCollection;
}

namespace TorvexSupportUI {

// The metadata fields a submit point or a check point asks for, as a form of labelled fields
// (text, password, date, number, time, yes-no and drop-down fields; some required, some read-only,
// some shown only for a value of another). It reads and gives back the value description of the
// type "metadatafields" (TorvexSupportCommon/Properties/MetadataFieldsXml.h), so what comes back
// is the definition as loaded with the values typed in, ready to travel with a submission.
//
// Remembered values: a field marked "RememberLastValue" (shown, not read-only) gets at the next
// load the last non-empty value typed into it, kept in the default-scope QSettings (whose names
// the host sets) under the settings key with the field's tag name in place of its last placeholder
// ("%" and one or two digits; a flow or point id before it may hold one of its own, which stays).
// No secret is ever remembered: a value is remembered without the secrets in it
// (QVCore::withoutSecrets), so a field whose whole value is one (editor type "password", "hidden" or
// "passwdef" among the editors, the remote folder's "FTPPassword") is never remembered, and mail
// accounts or data sources are remembered without their passwords; what an earlier version
// remembered of a secret goes from the settings as the field is loaded.
//
// As the properties' owner (IPropertyParent) it is the context "Metadata Explorer": text fields
// take every keystroke, drop-down fields without value show "Please select a value", Boolean
// fields keep their natural width; it accepts every value and has no library or auxiliary texts.
//
// Owns the properties it shows. Main thread only.
class GTSUMetadataExplorer : public TorvexSupportCommon::PropertiesExplorerForm, public IPropertyParent
{
    Q_OBJECT

public:
    explicit GTSUMetadataExplorer(QWidget* parent = nullptr);
    ~GTSUMetadataExplorer() override;

    // The key template of remembered values ("%1" at first); the hosts use
    // "Metadata/<host>:<port>:<flow id>:<point id>:%5". Set it before loading fields.
    void setSettingsKey(const QString& key);
    // Shows the fields of a value description, replacing the ones shown. An empty text, a text
    // that does not parse, another root or another "Type" shows no fields. An inline date (date
    // and time) without an ISO 8601 value shows and gives today (now).
    void loadFields(const QString& text);
    // The loaded definitions with the current values, as a value description; fields without a
    // property (hidden ones) keep their loaded value. Empty when no fields are loaded.
    QString values() const;
    // Whether every shown, editable field is acceptable: its validator accepts its text and, when
    // required, it is not empty. Dependents count only while active (one level down). True when
    // no fields are loaded.
    bool isComplete() const;
    // Why isComplete() is false, naming the first field that is not acceptable by its label
    // ("Fill in "Customer": it is required."); empty when it is true.
    QString incompleteReason() const;

    // The field a user fills in first: the first shown field that is required and empty, else the
    // first shown field that takes the focus; null when none does.
    QWidget* firstFieldToFill() const;
    // A new submission or job starts at the form's top: the scroll area the form is in (if any) at
    // its top and, where `focus` says so, the focus on firstFieldToFill() as a Tab gives it (now, or
    // as soon as the form's window is active), that field brought into sight once the form is laid
    // out. So nothing typed at once goes into a field out of sight, a secret's above all.
    enum class Focus { FirstField, LeftWhereItIs };
    void startAtTop(Focus focus);

    // IPropertyParent; the rest as every owner answers.
    // None: editor dialogs take the host's main window. This hides QWidget::parentWidget() for
    // callers holding a GTSUMetadataExplorer*; ask the QWidget for the widget parent.
    QWidget* parentWidget() override;
    QString parentName() override;

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // A field's value changed, or the user typed into a field.
    void dataChanged();

public slots:
    // A property's change: a remembered field's non-empty value is stored; then dataChanged().
    void dataChangedHandler();

private:
    QScrollArea* enclosingScrollArea() const;
    void bringFieldIntoSight();
    void fillEmptyDates();
    void restoreRememberedValues();
    QString settingsKeyOf(const QString& tagName) const;
    bool isPropertyComplete(TorvexSupportCommon::IProperty* property) const;
    // The first field isComplete() finds not acceptable; null when there is none.
    TorvexSupportCommon::IProperty* firstIncompleteProperty() const;

    QList<TorvexSupportCommon::FieldDefinition> m_definitions;
    std::unique_ptr<TorvexSupportCommon::PropertyCollection> m_root;
    QString m_settingsKey;
    QSet<QString> m_rememberedTags;
    QSet<QString> m_requiredTags;
    // The field startAtTop gave the focus, until it is brought into sight.
    QPointer<QWidget> m_fieldToFocus;
};

} // namespace TorvexSupportUI
