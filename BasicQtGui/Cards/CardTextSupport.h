#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QPainter;
class QRect;

// Helpers the text-drawing elements share. A card list repaints every visible card on each scroll
// and hover, so the fonts and elided texts a paint needs are kept until what they depend on changes.

// The painter's font at the weights the elements draw with (bold, normal); rebuilt only when the
// painter's font changes.
class CardFontWeights
{
public:
    const QFont& forPainterFont(const QFont& painterFont, bool bold);
    // The normal-weight font of the last painter font seen; elements leave the painter with it.
    const QFont& normal() const { return m_normal; }

private:
    bool m_known = false;
    QFont m_source;
    QFont m_bold;
    QFont m_normal;
};

// A text elided at the right to a width in a font, elided again only when the text, the width or
// the font changes.
class ElidedText
{
public:
    explicit ElidedText(const QString& text = QString())
        : m_shown(text)
    {
    }

    const QString& update(const QString& text, int width, const QFont& font, const QFontMetrics& metrics);
    // The last result; before the first update, the text it was made with.
    const QString& shown() const { return m_shown; }

private:
    QString m_shown;
    QString m_source;
    int m_width = -1;
    QFont m_font;
};

namespace CardText {

// Drawing flags of the text alignments of TextString and TextColumn: 0 centred both ways, 1 right
// and top, anything else left and top.
int alignmentFlags(int alignment);

// The width in whole pixels (rounded up) an element needs to draw the text uncut in the painter's
// font at the weight it draws with.
int textWidth(const QFont& painterFont, bool bold, const QString& text);

// The integer rectangle between two corners given inclusively, each float truncated towards zero.
QRect span(float left, float top, float right, float bottom);

// Where a highlight term first occurs in the shown text, ignoring case; -1 when it does not (an
// empty term never occurs).
int firstOccurrence(const QString& shown, const QString& term);

// Marks the first occurrence of each term in a line of shown text drawn from `left`: a solid grey
// box from one pixel before the match to its end, from `top` to `bottom`.
void paintHighlights(QPainter* painter, const QFontMetrics& metrics, const QString& shown, const QStringList& terms,
    float left, float top, float bottom);

} // namespace CardText
