#pragma once

#include <QObject>
#include <QString>

namespace TorvexSupportCommon {

// Turns a property's raw value into the text shown for it: asterisks for secrets, readable
// names for placeholders ("#automanaged#" reads "Auto-managed"), dates in the long format of the
// interface's locale (gflInterfaceLocale), a summary ("Metadata fields defined") for a whole value
// description, this platform's separators in paths. Stateless.
//
// Arguments: the property's value type, its current editor key, its value and its editor list
// (keys joined by ";", matched as EditorKeyRows.h says). A secret (QVCore::isSecretInput, which
// both texts ask through one rule before any other) never shows in either text, whatever its
// current editor or tag. What a dialog editor's value reads as (its summary, its value description's texts) is its
// key's row.
class GenericValueOverrider : public QObject
{
    Q_OBJECT

public:
    // The short text of the value column and of read-only editor fields.
    static QString displayText(const QString& valueType, const QString& currentEditor, const QString& value,
                               const QString& editorList);
    // The longer text of details (GenericProperty::valueDetailText, which an inline choice's value
    // text reads): list items one per line, e-mail info with its recipients and body, data fields
    // as "tag = value"; never a secret.
    static QString detailText(const QString& valueType, const QString& currentEditor, const QString& value,
                              const QString& editorList);
};

} // namespace TorvexSupportCommon
