#include "BasicQtGui/Dialogs/FieldRefusal.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace FieldRefusal {

namespace {

const char* const kRefusal = "torvexRefusal";
// The field's own tool tip while the reason stands in its place.
const char* const kOwnToolTip = "torvexOwnToolTip";
const char* const kWatched = "torvexRefusalWatched";
const char* const kGuarded = "torvexRefusalGuarded";

QPalette warningPalette()
{
    QPalette palette;
    const QBrush red(QColor(255, 151, 151), Qt::SolidPattern);
    palette.setBrush(QPalette::Active, QPalette::Base, red);
    palette.setBrush(QPalette::Inactive, QPalette::Base, red);
    return palette;
}

void showReason(QWidget* field)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), refusal(field), field);
}

// Return in a dialog presses its default button (QDialog::keyPressEvent) once no field took the key:
// while a field of the dialog refuses its text, the key is taken here instead.
class ReturnGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || watched != parent())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plainReturn = key->key() == Qt::Key_Return && key->modifiers() == Qt::NoModifier;
        const bool enter = key->key() == Qt::Key_Enter
            && (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier);
        if (!plainReturn && !enter)
            return false;
        QWidget* field = refusingField(static_cast<QWidget*>(watched));
        if (!field)
            return false;
        showReason(field);
        key->accept();
        return true;
    }
};

void guardDialogOf(QWidget* field)
{
    auto* dialog = qobject_cast<QDialog*>(field->window());
    if (!dialog || dialog->property(kGuarded).toBool())
        return;
    dialog->setProperty(kGuarded, true);
    dialog->installEventFilter(new ReturnGuard(dialog));
}

// A field may be marked before it is placed in its dialog: its dialog is guarded when it shows.
class GuardOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            guardDialogOf(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void setRefusal(QWidget* field, const QString& reason)
{
    const QString was = refusal(field);
    if (reason.isEmpty() && was.isEmpty())
        return;
    // A tool tip set while the field refused its text is its own from then on.
    if (was.isEmpty() || field->toolTip() != was)
        field->setProperty(kOwnToolTip, field->toolTip());
    if (reason.isEmpty()) {
        field->setProperty(kRefusal, QVariant());
        field->setPalette(QPalette());
        field->setToolTip(field->property(kOwnToolTip).toString());
        return;
    }
    field->setProperty(kRefusal, reason);
    field->setPalette(warningPalette());
    field->setToolTip(reason);
    if (!field->property(kWatched).toBool()) {
        field->setProperty(kWatched, true);
        field->installEventFilter(new GuardOnShow(field));
    }
    guardDialogOf(field);
}

QString refusal(const QWidget* field)
{
    return field->property(kRefusal).toString();
}

QWidget* refusingField(const QWidget* window)
{
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (field->window() == window && field->isVisible() && field->isEnabled() && !refusal(field).isEmpty())
            return field;
    }
    return nullptr;
}

} // namespace FieldRefusal
