#include "TorvexSupportCommon/TestSupport/FieldDefinitionSamples.h"

namespace PropertyTest {

TorvexSupportCommon::FieldDefinition inlineField(const QString& tag, const QString& editorType, const QString& value)
{
    TorvexSupportCommon::FieldDefinition definition;
    definition.tagName = tag;
    definition.localizedName = tag;
    definition.value = value;
    definition.editorList = QStringLiteral("inline");
    definition.subtype = QStringLiteral("inline");
    definition.editorType = editorType;
    return definition;
}

} // namespace PropertyTest
