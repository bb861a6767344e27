#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogGeometry.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDialog>

#include <optional>

namespace GuiLib {

QString EditorCall::cancel() const
{
    if (cancelled)
        *cancelled = true;
    return currentValue;
}

bool EditorCall::isSecret() const
{
    return QVCore::isSecretInput(editorType, editorList);
}

QString EditorCall::startingValue() const
{
    return !isSecret() || TorvexSupportCommon::isEditorKey(currentEditor, *row.key) ? currentValue : QString();
}

bool EditorCall::startsFromValue() const
{
    using QVCore::XMLValues;
    if (TorvexSupportCommon::isEditorKey(currentEditor, *row.key))
        return true;
    return row.standsForInline == TorvexSupportCommon::StandsForInline::Yes && currentEditor == XMLValues::EDITOR_INLINE
        && !isSecret();
}

QString EditorCall::ownerAttribute(const QString& attributeKey) const
{
    return owner ? owner->propertyAttribute(propertyTag, attributeKey) : QString();
}

QString EditorCall::descriptionWithOwnerMessage(const QString& attributeKey) const
{
    const QString message = ownerAttribute(attributeKey);
    return message.isEmpty() ? description : description + QLatin1Char('\n') + message;
}

QStringList EditorCall::ownerLibraryItems() const
{
    return owner ? owner->libraryItems(contextName, propertyTag, owner->libraryContext()) : QStringList();
}

bool runEditorDialog(QDialog& dialog, const EditorCall& call, const QString& geometryName)
{
    std::optional<EditorDialogGeometry> geometry;
    if (!geometryName.isEmpty())
        geometry.emplace(call.propertyTag, call.contextName, geometryName, &dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (geometry)
        geometry->save();
    return true;
}

QStringList valueListOfType(const QString& value, const QString& type)
{
    const TorvexSupportCommon::XMLValueProcessor processor(value);
    return processor.type() == type ? processor.values() : QStringList();
}

QString storedValueList(const QString& type, const QStringList& entries)
{
    return entries.isEmpty() ? QString() : TorvexSupportCommon::XMLValueProcessor::valueListToXml(type, entries);
}

QStringList nonEmptyLines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace GuiLib
