#include "BasicQtGui/Widgets/SecretField.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace SecretField {

namespace {

class FocusGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto* field = static_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Back from its own context menu, where the user may have chosen "Select All".
        if (reason == Qt::PopupFocusReason)
            return false;
        field->deselect();
        // A line edit selects its whole text when the focus comes by Tab or a shortcut (as a dialog
        // that shows gives it): the field takes that focus as any other.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        static_cast<QObject*>(field)->event(&plain);
        return true;
    }
};

} // namespace

void guard(QLineEdit* field)
{
    field->setEchoMode(QLineEdit::Password);
    guardShown(field);
}

void guardShown(QLineEdit* field)
{
    field->installEventFilter(new FocusGuard(field));
}

} // namespace SecretField
