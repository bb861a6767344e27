/*
 * Turns a stored property value into dialog text and the accepted text back into its stored form.
 * Each editor reads the starting value from the call, builds its dialog on the stack and passes it
 * to editInDialog with a lambda that makes the new value. Typed lists are read with
 * valueListOfType and written with storedValueList under the same type name. Descriptions instead
 * swap their separators for line breaks and back, chosen by the property tag, and the text with
 * variables is returned as typed.
 */
#include "GuiLib/PropertiesExplorer/Dispatch/TextEditors.h"

#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"
#include "GuiLib/PropertiesExplorer/Text/PasswordListDialog.h"
#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"
#include "TorvexSupportCommon/Properties/PropertyValidators.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QRegularExpressionValidator>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

const QChar kLineBreak = QLatin1Char('\n');

bool isSemicolonList(const QString& tag)
{
    // The first test matches any tag that contains the drop-down key, the second only the exact
    // e-mail tag.
    return tag.contains(XMLKey::DROPDOWNITEMS) || tag == XMLKey::EMAILADDRESSES;
}

bool isHierarchy(const QString& tag)
{
    return tag == XMLKey::HIERARCHYINFO;
}

// For display only: "a;b" under a list tag and "a/b" under the hierarchy tag both become two
// lines. Text under other tags passes unchanged in both directions.
QString descriptionToLines(const QString& value, const QString& tag)
{
    QString text = value;
    if (isSemicolonList(tag))
        text.replace(QLatin1Char(';'), kLineBreak);
    else if (isHierarchy(tag))
        text.replace(QLatin1Char('/'), kLineBreak);
    return text;
}

// Empty lines collapse; a final line break stays as a final separator.
QString linesToDescription(const QString& lines, const QString& tag)
{
    QString text = lines;
    if (isSemicolonList(tag)) {
        // A carriage return counts as a separator too, so "a", CR, LF, "b" first gives "a;;b" and
        // the loop below makes it "a;b".
        text.replace(QLatin1Char('\r'), QLatin1Char(';'));
        text.replace(kLineBreak, QLatin1Char(';'));
        // One pass only shortens a run: ";;;;" becomes ";;" and needs a second pass to become ";".
        while (text.contains(QStringLiteral(";;")))
            text.replace(QStringLiteral(";;"), QStringLiteral(";"));
    } else if (isHierarchy(tag)) {
        // Runs are kept here, so an empty line between "a" and "b" gives "a//b".
        text.replace(kLineBreak, QLatin1Char('/'));
    }
    return text;
}

// A list of lines of `type` in the multi-line text dialog, stored again as that type.
QString editLines(const EditorCall& call, const QString& type, const QString& label, QValidator* validator,
                  const QString& geometryName)
{
    const QString text = valueListOfType(call.startingValue(), type).join(kLineBreak);
    ValidatedTextDialog dialog(call.parent, call.title, label, text, call.propertyName, validator, false);
    return editInDialog(dialog, call, geometryName, [&type](const ValidatedTextDialog& accepted) {
        return storedValueList(type, nonEmptyLines(accepted.text()));
    });
}

} // namespace

QString editDescription(const EditorCall& call)
{
    ValidatedTextDialog dialog(call.parent, call.title, call.description,
                               descriptionToLines(call.startingValue(), call.propertyTag), call.propertyName, nullptr,
                               false);
    // The same tag must drive both conversions, or the text would come back with the wrong
    // separators.
    return editInDialog(dialog, call, QStringLiteral("Description"), [&call](const ValidatedTextDialog& accepted) {
        return linesToDescription(accepted.text(), call.propertyTag);
    });
}

QString editPasswords(const EditorCall& call)
{
    const QString& type = XMLValues::EDITOR_PASSWDEF;
    // Unlike the other editors here, this one asks for the starting value as Masked.
    PasswordListDialog dialog(call.parent, call.title, call.description,
                              valueListOfType(call.startingValue(EditorCall::Shows::Masked), type));
    return editInDialog(dialog, call, QStringLiteral("Passwords"), [](const PasswordListDialog& accepted) {
        return storedValueList(XMLValues::EDITOR_PASSWDEF, accepted.passwords());
    });
}

QString editPatterns(const EditorCall& call)
{
    // Lives on this stack frame, which outlasts the dialog that editLines builds and runs.
    TorvexSupportCommon::FilePatternsValidator validator;
    return editLines(call, XMLValues::EDITOR_PATTERNS, call.description, &validator, QStringLiteral("Patterns"));
}

QString editRegularExpression(const EditorCall& call)
{
    const QString& type = XMLValues::EDITOR_REGEXP;
    // Made without an expression, so it accepts every text.
    QRegularExpressionValidator validator;
    // value(0) gives an empty string when the list is empty, where at(0) would be out of range.
    ValidatedTextDialog dialog(call.parent, call.title, call.description,
                               valueListOfType(call.startingValue(), type).value(0), call.propertyName, &validator,
                               false);
    return editInDialog(dialog, call, QStringLiteral("RegExp"), [](const ValidatedTextDialog& accepted) {
        const QString text = accepted.text();
        // An emptied field clears the value instead of storing a list with one empty expression.
        return text.isEmpty() ? QString() : storedValueList(XMLValues::EDITOR_REGEXP, {text});
    });
}

QString editStringList(const EditorCall& call)
{
    return editLines(call, XMLValues::EDITOR_STRINGLIST, call.descriptionWithOwnerMessage(XMLKey::STRINGLISTEDITORMES),
                     nullptr, QStringLiteral("StringList"));
}

QString editTextWithVariables(const EditorCall& call)
{
    // A value description of another editor is no text to start from.
    const QString start = call.startingValue();
    // Any non-empty type marks a value description, so the dialog then starts empty and its markup
    // is never offered as text.
    const bool otherEditorsValue = !TorvexSupportCommon::XMLValueProcessor(start).type().isEmpty();
    ValidatedTextDialog dialog(call.parent, call.title, call.description, otherEditorsValue ? QString() : start,
                               call.propertyName, nullptr, true);
    return editInDialog(dialog, call, QStringLiteral("MultiLineTextWithVariables"),
                        [](const ValidatedTextDialog& accepted) { return accepted.text(); });
}

} // namespace GuiLib
