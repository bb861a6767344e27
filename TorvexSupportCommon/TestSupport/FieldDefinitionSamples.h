#pragma once

#include "TorvexSupportCommon/Properties/FieldDefinition.h"

#include <QList>
#include <QMetaType>
#include <QString>

Q_DECLARE_METATYPE(TorvexSupportCommon::FieldDefinition)

namespace PropertyTest {

// A definition typed in place: tag name and label tag, the editor list and current editor
// "inline", the editor type and value given, everything else empty or false.
TorvexSupportCommon::FieldDefinition inlineField(const QString& tag,
                                                 const QString& editorType = QStringLiteral("string"),
                                                 const QString& value = QString());

// A field that offers "inline" and an editor key, in each form its value comes in: a password (the
// type "password"), a masked text ("hidden" among its editors) and a plain text. Its value is a
// secret in the first two, and beside a list of passwords ("passwdef") in all three.
struct FieldBesideKey
{
    QString name;
    QString type;
    QString editors;
    bool secret;
};
QList<FieldBesideKey> fieldsBeside(const QString& editorKey);

} // namespace PropertyTest
