/*
 * Stores short lines, elides and draws them in bands, and lets two columns show one list.
 * Painting, tool tips and capacity checks go through `m_activeLines`, which points at the column's
 * own list or, in a continuation, at its partner's; appending, clearing and moving work on own
 * lists. `setContinuation` links both directions and `unpair` undoes the links, also on
 * destruction. A refill is `clear` followed by `appendText` in the same order, which lets
 * unchanged lines keep their elision.
 */
#include "BasicQtGui/Cards/TextColumn.h"

#include <QFontMetrics>
#include <QPainter>

TextColumn::TextColumn(QWidget* host)
    : ViewWidgetBase(host, 150, 65)
    , m_activeLines(&m_ownLines)
{
}

TextColumn::~TextColumn()
{
    unpair();
}

void TextColumn::setWidth(float width)
{
    ViewWidgetBase::setWidth(width);
    if (m_partner && !isContinuation())
        m_partner->ViewWidgetBase::setWidth(width);
}

bool TextColumn::isVisible() const
{
    if (!m_partner || visibleFlag())
        return visibleFlag();
    // The test is strict: 3 lines of 14 pixels need (3 + 1) * 14 = 56, so a height of 57 passes
    // and 56 does not.
    return m_partner->visibleFlag()
        && (m_partner->lines().size() + 1) * m_lineHeight < int(m_partner->height());
}

void TextColumn::setContinuation(ViewWidgetBase* other)
{
    auto* continuation = qobject_cast<TextColumn*>(other);
    if (!continuation || continuation == this)
        return;
    if (m_partner != continuation)
        unpair();
    // Frees the new continuation from any earlier pair first, whose other half would otherwise
    // keep pointing at it.
    continuation->unpair();
    m_partner = continuation;
    continuation->m_partner = this;
    continuation->setKeepOwnSize(true);
    setKeepOwnSize(false);
    continuation->m_activeLines = &m_ownLines;
    continuation->m_highlightTerms = m_highlightTerms;
}

// Leaves both columns of a pair on their own lines; a partner must never point at lines that go
// away with this column.
void TextColumn::unpair()
{
    if (!m_partner)
        return;
    TextColumn* partner = m_partner;
    m_partner = nullptr;
    partner->m_partner = nullptr;
    partner->m_activeLines = &partner->m_ownLines;
    m_activeLines = &m_ownLines;
}

bool TextColumn::testContent() const
{
    return m_activeLines->isEmpty();
}

bool TextColumn::setHighlight(const QStringList* terms, const QList<int>* kinds)
{
    m_highlightTerms = terms;
    if (kinds)
        m_highlightKinds = *kinds;
    return true;
}

void TextColumn::appendText(const QString& text, int kind)
{
    const int index = int(m_ownLines.size());
    // Reuse is by position: only a line with the same text at the same index takes over its old
    // elision, and its kind is refreshed.
    if (index < m_previousLines.size() && m_previousLines.at(index).fullText == text) {
        m_ownLines.append(m_previousLines.at(index));
        m_ownLines.last().kind = kind;
        return;
    }
    m_ownLines.append(Line(text, kind));
}

void TextColumn::clear()
{
    // A continuation may hold the address of `m_ownLines`; moving the contents out leaves that
    // address valid, so it simply sees the emptied list.
    m_previousLines = std::move(m_ownLines);
    m_ownLines.clear();
}

int TextColumn::widestLineWidth(const QFont& painterFont) const
{
    int widest = 0;
    for (const Line& line : m_ownLines)
        widest = qMax(widest, CardText::textWidth(painterFont, m_bold, line.fullText));
    return widest;
}

int TextColumn::capacity() const
{
    if (m_lineHeight <= 0)
        return 0;
    // The subtracted one is the empty top band: height 65 at 14 pixels gives 4 - 1 = 3. A height
    // below one line gives -1, so mergeFrom and pullLinesFrom refuse.
    return int(height() / float(m_lineHeight)) - 1;
}

bool TextColumn::mergeFrom(TextColumn* other)
{
    if (!other || other == this)
        return false;
    if (m_activeLines->size() + other->lines().size() > capacity())
        return false;
    takeAllFrom(other);
    return true;
}

bool TextColumn::pullLinesFrom(TextColumn* other)
{
    if (!other || other == this)
        return false;
    if (m_activeLines->size() >= capacity())
        return false;
    // A continuation's own lines are not the ones it counts; the loop still ends with the other's.
    while (!other->m_ownLines.isEmpty() && m_activeLines->size() < capacity())
        m_ownLines.append(other->m_ownLines.takeFirst());
    return true;
}

void TextColumn::takeAllFrom(TextColumn* other)
{
    if (!other || other == this)
        return;
    m_ownLines.append(std::move(other->m_ownLines));
    other->m_ownLines.clear();
}

bool TextColumn::allowsHighlight(int kind) const
{
    return m_highlightKinds.isEmpty() || m_highlightKinds.contains(kind);
}

void TextColumn::paint(QPainter* painter)
{
    // The column's own flag is tested, not `isVisible`, which can also be true for a hidden column
    // whose continuation shows the lines.
    if (!painter || !visibleFlag() || !hasArea())
        return;
    if (isContinuation() && m_partner && m_partner->visibleFlag())
        return;
    const QFont& font = m_fonts.forPainterFont(painter->font(), m_bold);
    painter->setFont(font);
    const QFontMetrics metrics = painter->fontMetrics();
    const int lineHeight = metrics.height();
    const int bandLimit = int(height());
    const int elideWidth = int(width());
    // One line a band, never wrapped: a line that just fits would be broken at a hyphen and cut.
    const int flags = CardText::alignmentFlags(m_alignment);

    // Only whole lines: a line cut at the column's foot would be drawn over what lies below.
    for (int i = 0; i < m_activeLines->size() && (i + 2) * lineHeight <= bandLimit; ++i) {
        // Taken by reference because the elision is stored in the line itself; in a continuation
        // that is the partner's line.
        Line& line = (*m_activeLines)[i];
        const QString& shown = line.shown.update(line.fullText, elideWidth, font, metrics);
        const float lineTop = y() + float((i + 1) * lineHeight);
        if (m_highlightTerms && allowsHighlight(line.kind))
            CardText::paintHighlights(painter, metrics, shown, *m_highlightTerms, x(), lineTop + 2,
                lineTop + float(lineHeight) - 2);
        painter->drawText(CardText::span(x(), lineTop, x() + width() - 1, lineTop + float(lineHeight) - 1), flags, shown);
    }
    painter->setFont(m_fonts.normal());
}

void TextColumn::toolTip(int x, int y)
{
    if (!contains(x, y) || m_lineHeight <= 0)
        return;
    // The inverse of the band placement: 30 pixels down at line height 14 gives 2 - 1 = 1, the
    // second line; the empty top band gives -1.
    const int row = int((float(y) - this->y()) / float(m_lineHeight)) - 1;
    if (row < 0 || row >= m_activeLines->size())
        return;
    const Line& line = m_activeLines->at(row);
    emit toolTipStr(line.shownText() == line.fullText ? QString() : line.fullText);
}
