#pragma once

#include "Mantlelib/Fields/FlowObjectField.h"

#include <QList>
#include <QString>

// Which parts of a field's value are secrets, as the editors that write a value know its format: the
// one rule by which nothing secret a field holds, in its value or in its default, is stored,
// remembered or searched in the clear. What shows a secret reads QVCore::isSecretInput
// (EditorKeys.h), the part of this rule that makes a whole value secret by its input.
namespace QVCore {

// Whether the whole value is a secret: a masked input (isSecretInput), or the field "FTPPassword",
// into which the remote-folder browser of the field beside it writes the password of its FTP or SFTP
// server, whatever the field's own type.
bool isSecretValue(const QString& tagName, const QString& editorType, const QString& editorList);

// The value with every secret in it emptied and the rest as it was: nothing of a secret value
// (isSecretValue); of a value description, by its "Type" (the editor that wrote it): nothing of a
// list of passwords ("passwdef"), each mail account without its password ("accountsdef": an entry
// keeps what precedes its first ";" and the ";"), each data source without its password and the
// password's check ("dbconnections"), each field of a metadata field set without the secrets of its
// value and its default ("metadatafields"); nothing of such a description that does not read whole.
// Any other value is its own. A default reads as a value of its field.
QString withoutSecrets(const QString& tagName, const QString& editorType, const QString& editorList, const QString& value);

// Empties the secrets of the fields (handles into their set), in their values and their defaults
// ("Default"); true when one held any.
bool clearSecrets(const QList<FlowObjectField>& fields);

} // namespace QVCore
