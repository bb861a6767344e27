#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogGeometry.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDialog>
#include <QEvent>

#include <optional>

namespace GuiLib {

namespace {

// Runs its function when the dialog it watches has been shown: the dialog's own show handling and
// that of its children are over (ShowToParent follows them), and no input has reached it yet.
class OpeningWatch : public QObject
{
public:
    OpeningWatch(QDialog& dialog, const std::function<void()>& asItOpens)
        : m_dialog(dialog)
        , m_asItOpens(asItOpens)
    {
        m_dialog.installEventFilter(this);
    }
    ~OpeningWatch() override { m_dialog.removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::ShowToParent && !m_opened) {
            m_opened = true;
            m_asItOpens();
        }
        return false;
    }

private:
    QDialog& m_dialog;
    const std::function<void()>& m_asItOpens;
    bool m_opened = false;
};

} // namespace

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

QString EditorCall::startingValue(Shows shows) const
{
    return shows == Shows::Masked || !isSecret() ? currentValue : QString();
}

bool EditorCall::valueIsOwnText() const
{
    if (TorvexSupportCommon::isEditorKey(currentEditor, *row.key))
        return true;
    return row.standsForInline == TorvexSupportCommon::StandsForInline::Yes
        && currentEditor == QVCore::XMLValues::EDITOR_INLINE;
}

QString EditorCall::acceptedAnswer(const QString& answer, const QString& untouched) const
{
    return isSecret() && answer == untouched ? currentValue : answer;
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

bool runEditorDialog(QDialog& dialog, const EditorCall& call, const QString& geometryName,
                     const std::function<void()>& asItOpens)
{
    std::optional<EditorDialogGeometry> geometry;
    if (!geometryName.isEmpty())
        geometry.emplace(call.propertyTag, call.contextName, geometryName, &dialog);
    std::optional<OpeningWatch> opening;
    if (asItOpens) {
        asItOpens();
        opening.emplace(dialog, asItOpens);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    opening.reset();
    if (accepted && geometry)
        geometry->save();
    return accepted;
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
