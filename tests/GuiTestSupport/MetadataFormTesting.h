#pragma once

// Acting on the rows of a properties form as a user does: the form of the metadata field editor
// and of the metadata explorer; and on a field's editor button, wherever the field stands.

#include "TorvexSupportCommon/Explorer/PropertiesExplorerForm.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace MetadataFormTesting {

struct FormRow
{
    QLabel* label = nullptr;
    TorvexSupportCommon::GenericPropertyEditor* editor = nullptr;
};

inline FormRow rowOf(const QWidget* form, const QString& label)
{
    auto* layout = qobject_cast<QFormLayout*>(form->layout());
    for (int row = 0; layout && row < layout->rowCount(); ++row) {
        auto* rowLabel = qobject_cast<QLabel*>(layout->itemAt(row, QFormLayout::LabelRole)->widget());
        if (rowLabel && rowLabel->text() == label) {
            return {rowLabel, qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(
                                  layout->itemAt(row, QFormLayout::FieldRole)->widget())};
        }
    }
    return {};
}

// The label of the row whose editor that is; null when it stands in no row of the form.
inline QLabel* labelOf(const QWidget* form, const QWidget* editor)
{
    auto* layout = qobject_cast<QFormLayout*>(form->layout());
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::LabelRole;
    if (layout)
        layout->getWidgetPosition(const_cast<QWidget*>(editor), &row, &role);
    if (row < 0 || role != QFormLayout::FieldRole)
        return nullptr;
    QLayoutItem* label = layout->itemAt(row, QFormLayout::LabelRole);
    return label ? qobject_cast<QLabel*>(label->widget()) : nullptr;
}

inline bool rowShown(const QWidget* form, const QString& label)
{
    const FormRow row = rowOf(form, label);
    return row.editor && !row.editor->isHidden() && !row.label->isHidden();
}

// Picks the item with the key in the row's drop-down list.
inline bool choose(const QWidget* form, const QString& label, const QString& key)
{
    const FormRow row = rowOf(form, label);
    auto* list = row.editor ? row.editor->findChild<QComboBox*>() : nullptr;
    const int index = list ? list->findData(key) : -1;
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    emit list->activated(index);
    return true;
}

// Types the text into the row's line edit and leaves it.
inline bool type(const QWidget* form, const QString& label, const QString& text)
{
    const FormRow row = rowOf(form, label);
    auto* edit = row.editor ? row.editor->findChild<QLineEdit*>() : nullptr;
    if (!edit || edit->isReadOnly())
        return false;
    edit->setText(text);
    emit edit->editingFinished();
    return true;
}

// Runs the row's editor of that key from its menu.
inline bool runEditor(const QWidget* form, const QString& label, const QString& editorKey)
{
    const FormRow row = rowOf(form, label);
    if (!row.editor)
        return false;
    const QList<QAction*> actions = row.editor->findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->data().toString() == editorKey) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// Clicks the field's editor button as a user does: with one dialog editor it runs that editor, with
// more it opens the editor menu, whose entry of the key is then chosen. A modal editor runs to its
// end inside; false when the field has no button or its menu no entry of the key.
inline bool openEditor(TorvexSupportCommon::GenericPropertyEditor* field, const QString& editorKey)
{
    auto* button = field ? field->findChild<QToolButton*>() : nullptr;
    if (!button)
        return false;
    const bool menuOfEditors = !field->findChildren<QAction*>().isEmpty();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!menuOfEditors)
        return true;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        entry = action->data().toString() == editorKey ? action : entry;
    menu->hide();
    if (!entry)
        return false;
    entry->trigger();
    return true;
}

} // namespace MetadataFormTesting
