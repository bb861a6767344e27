#pragma once

#include <QItemDelegate>

namespace GuiLib {

// Opens a read-only line edit on a cell so the user can select and copy part of its text.
// Nothing is written back.
class LineEditDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace GuiLib
