#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "TorvexSupportCommon/Explorer/MouseClickFilter.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerDelegate.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerModel.h"
#include "TorvexSupportCommon/Properties/IProperty.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>

namespace TorvexSupportCommon {

namespace {

bool isEditingShortcut(const QKeyEvent& key)
{
    return key.modifiers() == Qt::ControlModifier
        && (key.key() == Qt::Key_A || key.key() == Qt::Key_C || key.key() == Qt::Key_V);
}

} // namespace

PropertiesExplorer::PropertiesExplorer(QWidget* parent)
    : QTreeView(parent)
{
    setMinimumSize(1, 1);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);

    m_model = new PropertiesExplorerModel(this);
    setModel(m_model);
    m_model->loadProperties(nullptr);

    setItemDelegate(new PropertiesExplorerDelegate(this));
    setTabKeyNavigation(true);

    viewport()->installEventFilter(new MouseClickFilter(this));

    QFont names = font();
    names.setBold(true);
    header()->resizeSection(0, QFontMetrics(names).horizontalAdvance(QStringLiteral("Color Management for Image")) + 2);
}

void PropertiesExplorer::showProperties(IProperty* root)
{
    // The reset takes the editor away: an edit it still held would reach nothing afterwards.
    const QString refused = refusedEdit();
    finishEditing();
    setUpdatesEnabled(false);
    m_model->loadProperties(root);
    setRootIndex(m_model->index(0, 0));
    setUpdatesEnabled(true);
    if (!refused.isEmpty())
        emit editRefused(refused);
}

void PropertiesExplorer::finishEditing()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
}

QString PropertiesExplorer::refusedEdit() const
{
    return refusedEditAt(currentIndex());
}

QString PropertiesExplorer::refusedEditAt(const QModelIndex& index) const
{
    const QModelIndex cell = index.isValid() ? m_model->buddy(index) : QModelIndex();
    QWidget* editor = cell.isValid() ? indexWidget(cell) : nullptr;
    const auto* property = static_cast<const IProperty*>(cell.internalPointer());
    if (!editor || !property)
        return QString();
    for (const QLineEdit* field : editor->findChildren<QLineEdit*>()) {
        const QString reason = refusalOf(property, field);
        if (!reason.isEmpty())
            return reason;
    }
    return QString();
}

QString PropertiesExplorer::refusalOf(const IProperty* property, const QLineEdit* field)
{
    // A value shown as it is stored is no edit of the user's.
    if (field->isHidden() || field->isReadOnly() || !field->isModified() || field->hasAcceptableInput())
        return QString();
    const QString name = property->localizedName();
    // A masked field's text and value are secrets: neither is shown.
    if (field->echoMode() != QLineEdit::Normal)
        return tr("%1 cannot take what was typed. It keeps its value.").arg(name);
    const QString kept = property->valueText();
    if (const auto* range = qobject_cast<const QIntValidator*>(property->validator())) {
        const QString bottom = QString::number(range->bottom());
        const QString top = QString::number(range->top());
        if (kept.isEmpty())
            return tr("%1 cannot be \"%2\": enter a whole number from %3 to %4. It stays empty.")
                .arg(name, field->text(), bottom, top);
        return tr("%1 cannot be \"%2\": enter a whole number from %3 to %4. It stays %5.")
            .arg(name, field->text(), bottom, top, kept);
    }
    if (kept.isEmpty())
        return tr("%1 cannot be \"%2\". It stays empty.").arg(name, field->text());
    return tr("%1 cannot be \"%2\". It stays \"%3\".").arg(name, field->text(), kept);
}

void PropertiesExplorer::showRefusal(const IProperty* property, QWidget* editor)
{
    for (QLineEdit* field : editor->findChildren<QLineEdit*>())
        FieldRefusal::setRefusal(field, refusalOf(property, field));
}

// The view forgets the editor, then hides it: a field that loses the focus only then would hand its
// edit over to nothing. It hands it over first, unless Escape dropped it.
void PropertiesExplorer::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && hint == QAbstractItemDelegate::RevertModelCache) {
        QObject::disconnect(editor, nullptr, itemDelegate(), nullptr);
    } else if (QWidget* focused = QApplication::focusWidget(); editor && focused && editor->isAncestorOf(focused)) {
        focused->clearFocus();
    }
    QTreeView::closeEditor(editor, hint);
}

void PropertiesExplorer::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Moving to another row closes the editor of the previous one, which the view commits first:
    // it hands the typed text over before, or the commit would put the stored value back over it.
    const QString refused = refusedEditAt(previous);
    finishEditing();
    QTreeView::currentChanged(current, previous);
    if (!refused.isEmpty())
        emit editRefused(refused);
}

bool PropertiesExplorer::event(QEvent* event)
{
    const bool editingShortcut =
        event->type() == QEvent::ShortcutOverride && isEditingShortcut(*static_cast<QKeyEvent*>(event));
    if (editingShortcut)
        event->accept();
    return QTreeView::event(event);
}

} // namespace TorvexSupportCommon
