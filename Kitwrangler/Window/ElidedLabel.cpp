#include "Kitwrangler/Window/ElidedLabel.h"

#include <QPainter>
#include <QTextOption>

namespace Korvane {

ElidedLabel::ElidedLabel(Qt::TextElideMode elideMode, QWidget* parent)
    : QLabel(parent)
    , m_elideMode(elideMode)
{
    // Titles may hold names from outside: never markup.
    setTextFormat(Qt::PlainText);
    // Shortened on purpose: the screenshot checks of whole texts pass over it.
    setProperty("elidesText", true);
}

void ElidedLabel::SetElideMode(Qt::TextElideMode elideMode)
{
    m_elideMode = elideMode;
    updateGeometry();
    update();
}

QSize ElidedLabel::minimumSizeHint() const
{
    if (m_elideMode == Qt::ElideNone)
        return QLabel::minimumSizeHint();
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(QStringLiteral("...")), metrics.height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString shown = fontMetrics().elidedText(text(), m_elideMode, contentsRect().width());
    // Placed as the label places its text, so the title lines up with the labels beside it; on
    // its one line, never wrapped: a text that just fits would break at a hyphen or a slash.
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(contentsRect()), shown, option);
}

} // namespace Korvane
