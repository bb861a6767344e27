#include "GuiLib/LogPane/VerticalHeader.h"

namespace GuiLib {

VerticalHeader::VerticalHeader(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
}

QSize VerticalHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (size.height() < 2 * defaultSectionSize())
        size.setHeight(defaultSectionSize());
    return size;
}

} // namespace GuiLib
