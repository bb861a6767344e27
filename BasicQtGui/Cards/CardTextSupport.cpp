/*
 * Keeps derived fonts and elided strings while their inputs stay equal, and supplies the measuring
 * and marking steps for card text. A caller picks the weighted font, elides with it, then marks
 * terms in the elided result, so a term lost to the cut is not marked. Both caches return
 * references to their own members, which a change of input overwrites.
 */
#include "BasicQtGui/Cards/CardTextSupport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <cmath>

const QFont& CardFontWeights::forPainterFont(const QFont& painterFont, bool bold)
{
    // `m_known` forces the first build, since the default `m_source` could already equal the
    // painter's font.
    if (!m_known || painterFont != m_source) {
        m_known = true;
        m_source = painterFont;
        m_bold = painterFont;
        m_bold.setWeight(QFont::Bold);
        m_normal = painterFont;
        m_normal.setWeight(QFont::Normal);
    }
    return bold ? m_bold : m_normal;
}

const QString& ElidedText::update(const QString& text, int width, const QFont& font, const QFontMetrics& metrics)
{
    // `metrics` is not compared, so it must belong to `font`. The initial width of -1 makes a
    // first call with a real width elide.
    if (width != m_width || text != m_source || font != m_font) {
        m_shown = metrics.elidedText(text, Qt::ElideRight, width);
        m_source = text;
        m_width = width;
        m_font = font;
    }
    return m_shown;
}

namespace CardText {

int alignmentFlags(int alignment)
{
    switch (alignment) {
    case 0:
        return Qt::AlignCenter;
    case 1:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

int textWidth(const QFont& painterFont, bool bold, const QString& text)
{
    QFont font = painterFont;
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Eliding measures in whole pixels: at least that, and never less than the exact advance.
    const QFontMetricsF exact(font);
    return qMax(QFontMetrics(font).horizontalAdvance(text), int(std::ceil(exact.horizontalAdvance(text))));
}

QRect span(float left, float top, float right, float bottom)
{
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

int firstOccurrence(const QString& shown, const QString& term)
{
    // indexOf finds an empty term at 0, which would leave a one-pixel mark before the text.
    if (term.isEmpty())
        return -1;
    return int(shown.indexOf(term, 0, Qt::CaseInsensitive));
}

void paintHighlights(QPainter* painter, const QFontMetrics& metrics, const QString& shown, const QStringList& terms,
    float left, float top, float bottom)
{
    static const QBrush highlight(QColor(150, 150, 150));
    for (const QString& term : terms) {
        const int at = firstOccurrence(shown, term);
        if (at < 0)
            continue;
        const int prefixWidth = metrics.horizontalAdvance(shown.left(at));
        // Measured on the shown letters, whose case may differ from the term's. With left 10,
        // prefix 20 and match 30 the box covers pixels 29 to 59.
        const int termWidth = metrics.horizontalAdvance(shown.mid(at, term.size()));
        painter->fillRect(span(left + float(prefixWidth) - 1, top, left + float(prefixWidth + termWidth) - 1, bottom), highlight);
    }
}

} // namespace CardText
