#pragma once

#include "Mantlelib/Fields/TorvexFields.h"

// The metadata field definitions of a submit point, a check point or a job: a field set of the
// type "metadatafields".
class MetadataFields : public TorvexFields
{
public:
    MetadataFields();
    // An unreadable text gives an empty set whose isValid() is false.
    explicit MetadataFields(const QString& xml);

    // Adds a new definition labelled `label`, under the first free name "MetadataField<n>", with
    // the properties of a single-line text field that is shown, editable and optional, and
    // `value` as its value. The context name does not change the definition.
    QVCore::FlowObjectField createField(const QString& label, const QString& contextName, const QString& value);

    // Adds a copy of a submit point's definition, named by the field's name, "_" and the submit
    // point's key, marked with "ObjectId" = the key; a definition of that name is replaced.
    // Gives a null field (and adds nothing) when the field is null or the name is not an XML name.
    QVCore::FlowObjectField createSubmitField(const QVCore::FlowObjectField& field, const QString& submitPointKey);

    // A field the user only reads: its "ReadOnly" is "Yes", compared exactly (isReadOnlyValue). Any
    // other value, or none, leaves it editable, as the metadata form reads a field.
    static bool isReadOnlyField(const QVCore::FlowObjectField& field);
    static bool isReadOnlyValue(const QString& readOnly);
    // A field whose whole value is a secret (QVCore::isSecretValue of its name, type and editors): a
    // password, what is typed into a masked field, a list of passwords, a remote folder's password.
    static bool isSecretField(const QVCore::FlowObjectField& field);
    // The field's value with the secrets in it emptied (QVCore::withoutSecrets).
    static QString valueWithoutSecrets(const QVCore::FlowObjectField& field);
    // Empties every secret the fields hold, in their values and their defaults, whole or in part
    // (QVCore::withoutSecrets); true when one held any.
    bool clearSecretValues();
};
