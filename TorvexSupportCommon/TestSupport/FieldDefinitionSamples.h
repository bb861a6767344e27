#pragma once

#include "TorvexSupportCommon/Properties/FieldDefinition.h"

#include <QMetaType>
#include <QString>

Q_DECLARE_METATYPE(TorvexSupportCommon::FieldDefinition)

namespace PropertyTest {

// A definition typed in place: tag name and label tag, the editor list and current editor
// "inline", the editor type and value given, everything else empty or false.
TorvexSupportCommon::FieldDefinition inlineField(const QString& tag,
                                                 const QString& editorType = QStringLiteral("string"),
                                                 const QString& value = QString());

} // namespace PropertyTest
