#include "BasicQtGui/Cards/TextString.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

namespace {

// The application font at the weight the string draws with.
QFont applicationFont(bool bold)
{
    QFont font = QGuiApplication::font();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// The text with a line break after each word that makes its line wider than `width`; that word
// stays on the line it overflowed.
QString brokenIntoLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        line += word + QLatin1Char(' ');
        if (metrics.horizontalAdvance(line) > width) {
            lines << line.trimmed();
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines << line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TextString::TextString(QWidget* host)
    : ViewWidgetBase(host, 240, 18)
{
}

bool TextString::setHighlightTerms(const QStringList* terms)
{
    m_highlightTerms = terms;
    return true;
}

void TextString::setText(const QString& text, bool bold)
{
    if (sizeMode() == SizeFollowsText) {
        const QFontMetrics metrics(applicationFont(bold));
        setSize(float(metrics.horizontalAdvance(text)), float(metrics.height()));
    }
    m_fullText = text;
    m_bold = bold;
}

void TextString::paint(QPainter* painter)
{
    if (!painter || !isVisible() || !hasArea())
        return;
    const QFont& font = m_fonts.forPainterFont(painter->font(), m_bold);
    painter->setFont(font);
    const QFontMetrics metrics = painter->fontMetrics();
    updateShownText(font, metrics);

    if (m_highlightTerms) {
        const float left = x() + alignmentOffset(metrics.horizontalAdvance(m_shownText));
        CardText::paintHighlights(painter, metrics, m_shownText, *m_highlightTerms, left, y(),
            y() + float(metrics.height()) + 1);
    }
    // The lines as worked out, each as it is: Qt's own wrapping would break a line that just fits
    // (a last glyph reaching past its advance) at a hyphen or a slash, cutting it without "…".
    painter->drawText(rect(), CardText::alignmentFlags(m_alignment), m_shownLines.join(QLatin1Char('\n')));
    painter->setFont(m_fonts.normal());
}

void TextString::toolTip(int x, int y)
{
    if (!contains(x, y))
        return;
    if (m_shownText == m_fullText) {
        emit toolTipStr(QString());
        return;
    }
    const QFontMetrics metrics(QGuiApplication::font());
    const int elementWidth = int(width());
    if (metrics.horizontalAdvance(m_fullText) < elementWidth)
        emit toolTipStr(m_fullText);
    else
        emit toolTipStr(brokenIntoLines(m_fullText, metrics, elementWidth));
}

void TextString::updateShownText(const QFont& font, const QFontMetrics& metrics)
{
    if (m_fullText == m_shownFor && width() == m_shownWidth && height() == m_shownHeight && font == m_shownFont)
        return;
    m_shownFor = m_fullText;
    m_shownWidth = width();
    m_shownHeight = height();
    m_shownFont = font;

    const int lineHeight = metrics.height();
    const int fitting = lineHeight > 0 ? int(height() / float(lineHeight)) : 1;
    const int needed = int(float(metrics.horizontalAdvance(m_fullText)) / width()) + 1;
    const int lineCount = qMin(fitting, needed);
    if (lineCount <= 1)
        m_shownLines = QStringList{metrics.elidedText(m_fullText, Qt::ElideRight, int(width()))};
    else
        m_shownLines = wrappedLines(metrics, lineCount);
    m_shownText = m_shownLines.join(QLatin1Char(' '));
}

// Fills the lines greedily, word by word; the word that does not fit on the last line is still
// appended there and the line is elided, dropping the words after it. A word wider than a line by
// itself is elided on its line too.
QStringList TextString::wrappedLines(const QFontMetrics& metrics, int lineCount) const
{
    const int lineWidth = int(width());
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= lineWidth; };
    QStringList lines;
    QString line;
    for (const QString& word : m_fullText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString withWord = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || fits(withWord)) {
            line = withWord;
            continue;
        }
        if (lines.size() + 1 == lineCount) {
            line = withWord;
            break;
        }
        lines << metrics.elidedText(line, Qt::ElideRight, lineWidth);
        line = word;
    }
    lines << metrics.elidedText(line, Qt::ElideRight, lineWidth);
    return lines;
}

float TextString::alignmentOffset(int shownWidth) const
{
    switch (m_alignment) {
    case Centred:
        return (width() - float(shownWidth)) / 2;
    case Right:
        return width() - float(shownWidth);
    default:
        return 0;
    }
}
