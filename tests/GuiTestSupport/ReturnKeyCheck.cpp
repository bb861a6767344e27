#include "tests/GuiTestSupport/ReturnKeyCheck.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "BasicQtGui/Widgets/ReasonNote.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace GuiTest {

namespace {

QList<QLineEdit*> typingFields(QDialog* dialog)
{
    QList<QLineEdit*> fields;
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
        if (field->window() == dialog && field->isVisible() && field->isEnabled()
            && field->focusPolicy() != Qt::NoFocus)
            fields << field;
    }
    return fields;
}

// The widget's own name, else its nearest named holder's; empty when none has one.
QString nameOf(const QWidget* widget)
{
    for (const QObject* named = widget; named; named = named->parent()) {
        if (!named->objectName().isEmpty() && !named->objectName().startsWith(QLatin1String("qt_")))
            return named->objectName();
    }
    return QString();
}

// The field's name with its place among the fields.
QString fieldName(const QLineEdit* field, int index)
{
    const QString name = nameOf(field);
    return name.isEmpty() ? QStringLiteral("field %1").arg(index) : QStringLiteral("field %1 (%2)").arg(index).arg(name);
}

QString buttonName(const QAbstractButton* button)
{
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    if (!text.isEmpty())
        return QStringLiteral("\"%1\"").arg(text);
    if (!button->toolTip().isEmpty())
        return QStringLiteral("\"%1\"").arg(button->toolTip());
    return button->objectName();
}

QString dialogName(const QWidget* dialog)
{
    return QStringLiteral("\"%1\"").arg(dialog->windowTitle());
}

// A button box's button with one of `roles`; any other button: a push button reading one of `texts`
// (without its mnemonic).
bool hasRoleOrText(const QAbstractButton* button, std::initializer_list<QDialogButtonBox::ButtonRole> roles,
                   std::initializer_list<const char*> texts)
{
    if (const auto* box = qobject_cast<const QDialogButtonBox*>(button->parent()))
        return std::count(roles.begin(), roles.end(), box->buttonRole(const_cast<QAbstractButton*>(button))) > 0;
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    return qobject_cast<const QPushButton*>(button)
           && std::any_of(texts.begin(), texts.end(),
                          [&text](const char* each) { return text == QLatin1String(each); });
}

// Presses Return in `target` and lets events run. A dialog opened meanwhile runs its own loop inside
// the key press: it is closed from there and named in `opened`.
void pressReturnClosingOthers(QWidget* target, const QDialog* dialog, QStringList& opened)
{
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&opened, dialog] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == dialog)
            return;
        opened << dialogName(modal);
        if (auto* other = qobject_cast<QDialog*>(modal))
            other->reject();
        else
            modal->close();
    });
    closer.start();
    QTest::keyClick(target, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Types into field `index` and presses Return there; adds what went wrong to `problems`.
void tryField(QDialog* dialog, int index, const OkButtonRule& isOk, const AppliedThroughRule& appliedThrough,
              const QString& typed, QStringList& problems, int& fieldCount)
{
    const QList<QLineEdit*> fields = typingFields(dialog);
    fieldCount = int(fields.size());
    if (index >= fields.size())
        return;
    QPointer<QLineEdit> field = fields.at(index);
    const QString name = fieldName(field, index);

    QApplication::setActiveWindow(dialog);
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
    QTest::keyClicks(field, typed);
    const QString shown = field->text();
    // The field that refuses its text as Return is pressed, if any.
    const QWidget* refusing = FieldRefusal::refusingField(dialog);
    const QString refusingName = refusing ? nameOf(refusing) : QString();
    const QString where = QStringLiteral("Return in %1: ").arg(name);
    // The field's text goes into the dialog's value only through this button, which Return may press.
    QPointer<QAbstractButton> applier = appliedThrough ? appliedThrough(field) : nullptr;
    const auto allowed = [&isOk, &applier](const QAbstractButton* button) { return isOk(button) || button == applier; };
    // The button drawn as the default while the field has the focus is the one Return presses.
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible() && !allowed(button))
            problems << where + QStringLiteral("%1 is drawn as the default button").arg(buttonName(button));
    }

    // Everything below is disconnected with the watcher.
    auto watcher = std::make_unique<QObject>();
    QStringList pressed;
    bool applied = false;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::clicked, watcher.get(), [&, button] {
            if (button == applier)
                applied = true;
            else if (!allowed(button))
                pressed << buttonName(button);
        });
    }
    bool rejected = false;
    bool finished = false;
    QObject::connect(dialog, &QDialog::finished, watcher.get(), [&rejected, &finished](int result) {
        finished = true;
        rejected = result == QDialog::Rejected;
    });
    QStringList opened;
    pressReturnClosingOthers(field, dialog, opened);
    watcher.reset();

    if (finished && refusing)
        problems << where + QStringLiteral("the dialog closed while a field (%1) refused its text").arg(refusingName);
    else if (rejected)
        problems << where + QStringLiteral("the dialog was rejected");
    else if (finished && applier && !applied)
        problems << where + QStringLiteral("the dialog ended with what was typed left out: it goes in only through %1")
                                .arg(buttonName(applier));
    if (!pressed.isEmpty())
        problems << where + QStringLiteral("pressed ") + pressed.join(QStringLiteral(", "))
                        + (opened.isEmpty() ? QString() : QStringLiteral(", which opened ") + opened.join(QStringLiteral(", ")));
    if (field && field->text() != shown)
        problems << where + QStringLiteral("the field went from \"%1\" to \"%2\"").arg(shown, field->text());
}

} // namespace

bool isOkButton(const QAbstractButton* button)
{
    return hasRoleOrText(button, {QDialogButtonBox::AcceptRole, QDialogButtonBox::YesRole}, {"OK", "Ok"});
}

bool isRejectButton(const QAbstractButton* button)
{
    return hasRoleOrText(button, {QDialogButtonBox::RejectRole, QDialogButtonBox::NoRole}, {"Cancel", "Close"});
}

QStringList freshReturnProblems(const DialogOpener& open)
{
    QStringList problems;
    bool shown = false;
    open([&](QDialog* dialog) {
        shown = true;
        QApplication::setActiveWindow(dialog);
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() != dialog)
            focus = nullptr;
        const auto* focusedButton = qobject_cast<const QAbstractButton*>(focus);
        if (focusedButton && isRejectButton(focusedButton))
            problems << QStringLiteral("the focus starts on %1").arg(buttonName(focusedButton));
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->window() == dialog && button->isDefault() && button->isVisible() && isRejectButton(button))
                problems << QStringLiteral("%1 is drawn as the default button").arg(buttonName(button));
        }
        // A push button with the focus takes Return itself, as it takes Space.
        if (qobject_cast<const QPushButton*>(focus) && !isRejectButton(focusedButton))
            return;

        auto watcher = std::make_unique<QObject>();
        QStringList pressed;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            QObject::connect(button, &QAbstractButton::clicked, watcher.get(), [&pressed, button] {
                if (isRejectButton(button))
                    pressed << buttonName(button);
            });
        }
        bool rejected = false;
        QObject::connect(dialog, &QDialog::finished, watcher.get(),
                         [&rejected](int result) { rejected = result == QDialog::Rejected; });
        QStringList opened;
        pressReturnClosingOthers(focus ? focus : dialog, dialog, opened);
        watcher.reset();
        if (rejected)
            problems << QStringLiteral("Return rejected the dialog");
        if (!pressed.isEmpty())
            problems << QStringLiteral("Return pressed ") + pressed.join(QStringLiteral(", "));
    });
    if (!shown)
        problems << QStringLiteral("the dialog did not open");
    return problems;
}

QStringList okHeldProblems(const DialogOpener& open, const OkButtonRule& isOk)
{
    QStringList problems;
    bool shown = false;
    open([&](QDialog* dialog) {
        shown = true;
        const QWidget* refusing = FieldRefusal::refusingField(dialog);
        if (!refusing) {
            problems << QStringLiteral("no field refuses its text");
            return;
        }
        const QString reason = FieldRefusal::refusal(refusing);
        int oks = 0;
        for (QAbstractButton* ok : dialog->findChildren<QAbstractButton*>()) {
            if (ok->window() != dialog || !ok->isVisible() || !isOk(ok))
                continue;
            ++oks;
            const QString name = buttonName(ok);
            if (ok->isEnabled())
                problems << QStringLiteral("%1 is on while %2 refuses its text").arg(name, nameOf(refusing));
            const ReasonNote* note = ReasonNote::of(ok);
            if (!note || !note->isVisible() || note->text() != reason)
                problems << QStringLiteral("%1 has no note saying \"%2\"").arg(name, reason);
            bool finished = false;
            const QMetaObject::Connection watch =
                QObject::connect(dialog, &QDialog::finished, [&finished] { finished = true; });
            QTest::mouseClick(ok, Qt::LeftButton);
            QCoreApplication::processEvents();
            QObject::disconnect(watch);
            if (finished || !dialog->isVisible())
                problems << QStringLiteral("a click on %1 ended the dialog").arg(name);
        }
        if (oks == 0)
            problems << QStringLiteral("no OK button shows");
    });
    if (!shown)
        problems << QStringLiteral("the dialog did not open");
    return problems;
}

QStringList returnKeyProblems(const DialogOpener& open, const OkButtonRule& isOk, const QString& typed,
                              int* fieldCount, const AppliedThroughRule& appliedThrough)
{
    QStringList problems;
    int count = 1;
    for (int index = 0; index < count; ++index) {
        bool shown = false;
        open([&](QDialog* dialog) {
            shown = true;
            tryField(dialog, index, isOk, appliedThrough, typed, problems, count);
        });
        if (!shown) {
            problems << QStringLiteral("the dialog did not open");
            break;
        }
    }
    if (fieldCount)
        *fieldCount = count;
    return problems;
}

} // namespace GuiTest
