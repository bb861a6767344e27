#include "BasicQtGui/Dialogs/DialogButtons.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace DialogButtons {

namespace {

// A dialog kept for its next run shows its last focus again: left on the button that closed it
// (Cancel, say), the next run's first Return would press that button, as a push button with the
// focus takes Return. Forgotten as the dialog hides, the focus starts where a new dialog's does.
class ForgetButtonFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == parent()) {
            if (auto* button = qobject_cast<QPushButton*>(static_cast<QWidget*>(watched)->focusWidget()))
                button->clearFocus();
        }
        return false;
    }
};

void forgetButtonFocusOnHide(QDialog* dialog)
{
    // Once per dialog: a dialog whose fields have buttons of their own names its default again each
    // time the focus leaves such a field.
    static const char* const kInstalled = "torvexForgetsButtonFocus";
    if (dialog->property(kInstalled).toBool())
        return;
    dialog->setProperty(kInstalled, true);
    dialog->installEventFilter(new ForgetButtonFocus(dialog));
}

} // namespace

void returnPresses(QDialog* dialog, QPushButton* ok)
{
    forgetButtonFocusOnHide(dialog);
    if (!ok->parentWidget())
        ok->setParent(dialog);
    // The dialog takes its default from the button only while the button is its child and the flag
    // changes: set before, the flag alone would be overruled as the dialog shows.
    ok->setDefault(false);
    ok->setDefault(true);
}

void returnPressesNone(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
}

namespace {

// The push button of the dialog drawn as its default, or null.
QPushButton* defaultButtonOf(const QDialog* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->window() == dialog)
            return button;
    }
    return nullptr;
}

} // namespace

void returnInPresses(QWidget* fields, QPushButton* button)
{
    // The default the dialog had when the focus came in; null while the focus is elsewhere.
    auto before = std::make_shared<QPointer<QPushButton>>();
    QPointer<QWidget> area(fields);
    QObject::connect(qApp, &QApplication::focusChanged, button, [area, button, before](QWidget*, QWidget* now) {
        auto* dialog = qobject_cast<QDialog*>(button->window());
        if (!area || !dialog)
            return;
        const bool inside = now && (now == button || area->isAncestorOf(now));
        if (inside) {
            if (!*before)
                *before = defaultButtonOf(dialog);
            if (*before && !button->isDefault())
                button->setDefault(true);
            return;
        }
        QPushButton* restored = before->data();
        if (!restored)
            return;
        before->clear();
        returnPresses(dialog, restored);
        // A push button that took the focus is drawn as the default, as Qt draws it on focus in.
        auto* focused = qobject_cast<QPushButton*>(now);
        if (focused && focused != restored && focused->autoDefault() && focused->window() == dialog) {
            QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(focused, &focusIn);
        }
    });
}

} // namespace DialogButtons
