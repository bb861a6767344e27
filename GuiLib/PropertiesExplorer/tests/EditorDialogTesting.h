#pragma once

// What the tests of the editor dialogs share: finding a dialog's widgets and running it modally.

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "TorvexSupportCommon/Properties/FieldDefinition.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/Properties/ValueRecords.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTest>
#include <QWidget>

namespace EditorDialogTesting {

// The dialog's push button with exactly this text; null when there is none.
inline QPushButton* button(const QWidget* dialog, const QString& text)
{
    for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// The dialog's label with exactly this text; null when there is none.
inline QLabel* label(const QWidget* dialog, const QString& text)
{
    for (QLabel* candidate : dialog->findChildren<QLabel*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Whether the dialog has a line edit holding exactly this text that is wide enough to show it whole.
inline bool showsWholeText(const QWidget* dialog, const QString& text)
{
    for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (edit->text() != text || !edit->isVisible())
            continue;
        // QLineEdit keeps 2 pixels on each side of its text, inside the style's frame.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        return edit->fontMetrics().horizontalAdvance(text) + 4 + 2 * frame <= edit->width();
    }
    return false;
}

// Drags the first handle of a shown horizontal splitter by `dx` pixels, as the user does.
inline void dragSplitterHandle(QSplitter* splitter, int dx)
{
    QWidget* handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(handle, from + QPoint(dx / 2, 0));
    QTest::mouseMove(handle, from + QPoint(dx, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
}

// An e-mail information record without html.
inline EmailInfo emailInfo(const QString& key, const QString& to, const QString& body)
{
    EmailInfo info;
    info.subfolderName = key;
    info.sendTo = to;
    info.body = body;
    info.useHtml = false;
    return info;
}

// A metadata field definition list of one field `name` of `editorType`, edited inline.
inline QString inlineFieldDefinition(const QString& name, const QString& editorType)
{
    TorvexSupportCommon::FieldDefinition field;
    field.tagName = name;
    field.localizedName = name;
    field.editorList = QStringLiteral("inline");
    field.subtype = QStringLiteral("inline");
    field.editorType = editorType;
    return TorvexSupportCommon::metadataFieldsToXml({field});
}

// A metadata field definition list of one text field "Customer", edited inline.
inline QString customerFieldDefinition()
{
    return inlineFieldDefinition(QStringLiteral("Customer"), QStringLiteral("string"));
}

// Whether the shown dialog's `ok` is held while one of its fields refuses its text: off, the note
// beside it giving that field's reason, and a click on it ends nothing.
inline bool okIsHeld(QWidget* dialog, QPushButton* ok)
{
    const QWidget* refusing = FieldRefusal::refusingField(dialog);
    const ReasonNote* note = ok ? ReasonNote::of(ok) : nullptr;
    if (!refusing || !note || ok->isEnabled() || !note->isVisible()
        || note->text() != FieldRefusal::refusal(refusing))
        return false;
    QTest::mouseClick(ok, Qt::LeftButton);
    return dialog->isVisible();
}

// Whether an editor shows the red base of a text that cannot be taken.
inline bool isWarned(const QWidget* editor)
{
    return editor->palette().color(QPalette::Active, QPalette::Base) == QColor(255, 151, 151);
}

} // namespace EditorDialogTesting

Q_DECLARE_METATYPE(DataFieldDefinition)
Q_DECLARE_METATYPE(EmailInfo)

// How failed comparisons print the records.
namespace QTest {

template <>
inline char* toString(const DataFieldDefinition& field)
{
    return qstrdup(qPrintable(QStringLiteral("{tag %1, scope or model %2, value %3}")
                                  .arg(field.tag, field.scopeOrModel, field.value)));
}

template <>
inline char* toString(const EmailInfo& info)
{
    return qstrdup(qPrintable(QStringLiteral("{key %1, to %2, body %3, html %4}")
                                  .arg(info.subfolderName, info.sendTo, info.body)
                                  .arg(info.useHtml)));
}

} // namespace QTest

// Runs `dialog` modally, lets `action` act on it once it shows and fails the test unless exec()
// returns `expected` and the driver saw everything it was told.
#define EDITOR_DIALOG_RUN(dialog, action, expected)                                                   \
    do {                                                                                           \
        GuiTest::ModalDialogDriver driver_;                                                        \
        driver_.onNextModal(action);                                                               \
        QCOMPARE((dialog).exec(), int(expected));                                                  \
        GUITEST_VERIFY_DRIVER(driver_);                                                            \
    } while (false)

