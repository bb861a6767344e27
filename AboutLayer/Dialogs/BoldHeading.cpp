/*
 * makeBold changes a copy of the widget's current font and sets it back, so family and size stay.
 * newBoldHeading returns a label without a parent, which the caller must place in a layout.
 */
#include "AboutLayer/Dialogs/BoldHeading.h"

#include <QLabel>

namespace AboutLayer {

void makeBold(QWidget* widget)
{
    QFont bold = widget->font();
    bold.setBold(true);
    widget->setFont(bold);
}

QLabel* newBoldHeading(const QString& text)
{
    auto* heading = new QLabel(text);
    heading->setTextFormat(Qt::PlainText);
    makeBold(heading);
    heading->setMinimumHeight(30);
    heading->setFrameShape(QFrame::NoFrame);
    heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return heading;
}

} // namespace AboutLayer
