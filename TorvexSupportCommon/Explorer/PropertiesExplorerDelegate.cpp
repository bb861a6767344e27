/*
 * Connects the view's cells to the properties behind them, which create, fill and read their own
 * editors. An edit arrives through sync() or a loss of focus; both emit commitData, on which the
 * view calls setModelData, and the property takes the value before the model hears of it. The
 * event filter keeps the base class from closing an editor on Return or on a loss of focus.
 */
#include "TorvexSupportCommon/Explorer/PropertiesExplorerDelegate.h"

#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"

#include <QApplication>
#include <QKeyEvent>

namespace TorvexSupportCommon {

namespace {

IProperty* propertyOf(const QModelIndex& index)
{
    // The cast is unchecked: the model must store an IProperty pointer in its indexes. An invalid
    // index gives null.
    return static_cast<IProperty*>(index.internalPointer());
}

bool isInside(const QWidget* widget, const QWidget* container)
{
    // The walk starts at the widget itself, so a container counts as inside itself; a null widget,
    // when nothing has the focus, is outside.
    for (; widget; widget = widget->parentWidget()) {
        if (widget == container)
            return true;
    }
    return false;
}

} // namespace

QWidget* PropertiesExplorerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                  const QModelIndex& index) const
{
    IProperty* property = propertyOf(index);
    if (!property)
        return nullptr;
    // The view calls this through a const method, but the connections need a receiver that is not
    // const.
    auto* self = const_cast<PropertiesExplorerDelegate*>(this);
    QWidget* editor = property->createEditor(parent, self, SLOT(sync()), true);
    if (editor) {
        property->connectInvokeLastEditor(editor, self, SIGNAL(invokeLastEditor()));
        editor->installEventFilter(self);
        // A text typed that the property cannot take shows red at the field while the editor is open.
        if (auto* inPlace = qobject_cast<GenericPropertyEditor*>(editor)) {
            // The editor is the connection's context, so the connection ends with it. The property
            // is captured as a bare pointer and must outlive the editor.
            connect(inPlace, &GenericPropertyEditor::lineTextEdited, inPlace,
                    [property, inPlace] { PropertiesExplorer::showRefusal(property, inPlace); });
        }
    }
    return editor;
}

void PropertiesExplorerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (IProperty* property = propertyOf(index))
        property->setEditorData(editor);
}

void PropertiesExplorerDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
    IProperty* property = propertyOf(index);
    if (!property)
        return;
    property->setModelData(editor);
    // The value is read back from the property, so the model gets what the property holds after
    // taking the edit, not the editor's raw content.
    model->setData(index, property->value(), Qt::UserRole);
}

void PropertiesExplorerDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    QItemDelegate::updateEditorGeometry(editor, option, index);
    // Leaves one pixel free at the right and bottom: a 100 by 20 editor becomes 99 by 19.
    editor->setGeometry(editor->geometry().adjusted(0, 0, -1, -1));
}

QSize PropertiesExplorerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(4, 4);
}

void PropertiesExplorerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    cell.state &= ~QStyle::State_HasFocus;
    if (index.column() == 1) {
        // A value never paints highlighted; a path keeps both ends.
        cell.state &= ~QStyle::State_Selected;
        auto* property = qobject_cast<GenericProperty*>(propertyOf(index));
        // A property that is no GenericProperty, or none at all, is cut at the right.
        cell.textElideMode = property ? property->elideMode() : Qt::ElideRight;
    }
    QItemDelegate::paint(painter, cell, index);
}

void PropertiesExplorerDelegate::sync()
{
    // sender() is set only while a signal is being delivered, so a direct call commits nothing.
    if (auto* editor = qobject_cast<QWidget*>(sender()))
        emit commitData(editor);
}

bool PropertiesExplorerDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor)
        return QItemDelegate::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !(key->modifiers() & Qt::ControlModifier)) {
            // Withheld from the editor but not handled: it travels on to the explorer.
            event->ignore();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Accepted, the key does not travel on to a dialog's default button.
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // Moving within the editor (its button, its drop-down list) is no leaving.
        if (!isInside(QApplication::focusWidget(), editor))
            emit commitData(editor);
        // Returning here skips the base class, which would also close the editor; false still lets
        // the editor handle its own loss of focus.
        return false;
    default:
        break;
    }
    return QItemDelegate::eventFilter(object, event);
}

} // namespace TorvexSupportCommon
