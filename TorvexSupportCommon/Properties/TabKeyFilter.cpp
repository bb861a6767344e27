/*
 * Hands a line edit's typed text to its editor just before a key moves the focus. The filter only
 * looks on: it ends with the base class's result, which is false, so the key still reaches the
 * field.
 */
#include "TorvexSupportCommon/Properties/TabKeyFilter.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"

#include <QKeyEvent>

namespace TorvexSupportCommon {

namespace {

bool leavesField(const QKeyEvent& key)
{
    // Shift+Tab arrives as Key_Backtab with Shift still set, so only Key_Tab can demand no
    // modifiers.
    switch (key.key()) {
    case Qt::Key_Tab:
        return key.modifiers() == Qt::NoModifier;
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

TabKeyFilter::TabKeyFilter(GenericPropertyEditor* editor)
    : QObject(editor),
      m_editor(editor)
{
}

bool TabKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A text the field refuses stays in it, as leaving it otherwise hands nothing over either.
    if (event->type() == QEvent::KeyPress && leavesField(*static_cast<QKeyEvent*>(event))
        && FieldRefusal::refusal(static_cast<QWidget*>(watched)).isEmpty())
        m_editor->lineEditChanged();
    return QObject::eventFilter(watched, event);
}

} // namespace TorvexSupportCommon
