#pragma once

#include <QItemDelegate>

namespace TorvexSupportCommon {

// The item delegate of the properties explorer: every value cell is edited with its property's
// own in-place editor (IProperty::createEditor, no frames), whose every edit is committed at once
// (sync). Keys in an open editor: Up and Down (without Control) move to the previous or next
// property, Control+Up and Control+Down stay in the editor, Return and Enter are swallowed (the
// editor stays open). When the focus leaves an editor for a widget outside it, the editor's data
// are committed and the editor stays open. Values are painted without highlight, a path elided in
// the middle. Main thread only.
class PropertiesExplorerDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The property takes the editor's data; the model then refreshes the row (Qt::UserRole).
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // Repeat the open editor's last editor (a double click on the explorer).
    void invokeLastEditor();

public slots:
    // Commits the data of the editor that sent it.
    void sync();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace TorvexSupportCommon
