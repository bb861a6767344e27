#include "Client/JobsPane/JobViewSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>

namespace Client09 {

bool isCopyCellKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier;
}

void copyCurrentRow(const QAbstractItemView& view)
{
    const QModelIndex current = view.currentIndex();
    if (!current.isValid())
        return;
    QStringList texts;
    const QAbstractItemModel* model = current.model();
    for (int column = 0; column < model->columnCount(current.parent()); ++column)
        texts << current.siblingAtColumn(column).data(Qt::DisplayRole).toString();
    QApplication::clipboard()->setText(texts.join(QLatin1Char(',')));
}

void copyCurrentCell(const QAbstractItemView& view)
{
    QApplication::clipboard()->setText(view.currentIndex().data(Qt::DisplayRole).toString());
}

void paintEmptyViewText(QWidget* viewport, const QString& text)
{
    if (text.isEmpty())
        return;
    QPainter painter(viewport);
    painter.setRenderHint(QPainter::Antialiasing);
    // Where Verdana is missing, the font database's fallback serves.
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(14);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(QColor(Qt::gray));
    painter.drawText(viewport->rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace Client09
