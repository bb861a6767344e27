#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogGeometry.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLValues.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <optional>

namespace GuiLib {

namespace {

// Watches the application's input for as long as it lives (runEditorDialog says what counts).
class InputWatch : public QObject
{
public:
    InputWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool touched() const { return m_touched; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_touched && watched->isWidgetType())
            m_touched = isInput(static_cast<const QWidget*>(watched), event);
        return false;
    }

private:
    static bool isInput(const QWidget* widget, const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return !isMoveOrClose(static_cast<const QKeyEvent*>(event)->key());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            return !button || button->isCheckable();
        }
        case QEvent::Drop:
            return true;
        case QEvent::InputMethod:
            return !static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty();
        default:
            return false;
        }
    }

    // Keys that move between fields, press OK or cancel, and the modifiers alone.
    static bool isMoveOrClose(int key)
    {
        switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return true;
        default:
            return false;
        }
    }

    bool m_touched = false;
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

QString EditorCall::acceptedAnswer(const DialogRun& run, const QString& answer, const QString& untouched) const
{
    return isSecret() && (!run.touched || answer == untouched) ? currentValue : answer;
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

DialogRun runEditorDialog(QDialog& dialog, const EditorCall& call, const QString& geometryName)
{
    std::optional<EditorDialogGeometry> geometry;
    if (!geometryName.isEmpty())
        geometry.emplace(call.propertyTag, call.contextName, geometryName, &dialog);
    const InputWatch input;
    DialogRun run;
    run.accepted = dialog.exec() == QDialog::Accepted;
    run.touched = input.touched();
    if (run.accepted && geometry)
        geometry->save();
    return run;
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
