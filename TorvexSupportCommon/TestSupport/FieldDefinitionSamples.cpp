/*
 * Builds sample field definitions for tests: one plain field edited in place, and a set of three
 * fields that offer the same editor key beside "inline".
 */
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

QList<FieldBesideKey> fieldsBeside(const QString& editorKey)
{
    // Decides only the last row: for "passwdef" the plain text, with the editors
    // "inline;passwdef", counts as secret too; for another key it does not.
    const bool passwords = editorKey == QLatin1String("passwdef");
    return {{QStringLiteral("password"), QStringLiteral("password"), QStringLiteral("inline;") + editorKey, true},
            {QStringLiteral("masked text"), QStringLiteral("string"), QStringLiteral("inline;hidden;") + editorKey, true},
            {QStringLiteral("plain text"), QStringLiteral("string"), QStringLiteral("inline;") + editorKey, passwords}};
}

} // namespace PropertyTest
