#pragma once

#include "BasicQtGui/Cards/CardTextSupport.h"
#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <QList>
#include <QString>

// A list of short text lines, one per band of the line height, each elided at the right to the
// column's width (a line shows whole or ends with "…", never wrapped within its band). The band directly below the column's top edge stays empty: line i is drawn with
// its top at y + (i + 1) x the font's line height.
//
// Two columns can be paired: the continuation column shows the other's lines, keeps its own size
// and paints only while the other is hidden, so the card's layout can offer two places for the
// same lines. Lines move between columns with mergeFrom, pullLinesFrom and takeAllFrom.
class TextColumn : public ViewWidgetBase
{
    Q_OBJECT

public:
    // One line: the text drawn (the full text elided for the last paint) and the full text.
    struct Line
    {
        explicit Line(const QString& text = QString(), int lineKind = -1)
            : shown(text)
            , fullText(text)
            , kind(lineKind)
        {
        }

        const QString& shownText() const { return shown.shown(); }

        ElidedText shown;
        QString fullText;
        int kind = -1;
    };

    explicit TextColumn(QWidget* host);
    ~TextColumn() override;

    // Also passes the width to the continuation column unless this column is the continuation.
    void setWidth(float width) override;
    // A hidden column whose continuation is shown counts as visible when its lines and one more
    // fit into the continuation's height; otherwise the column's own flag.
    bool isVisible() const override;
    void paint(QPainter* painter) override;
    // `other` must be a TextColumn: it becomes this column's continuation, showing this column's
    // lines with this column's highlight terms.
    void setContinuation(ViewWidgetBase* other) override;
    // True when there are no lines to show.
    bool testContent() const override;

    // Highlights the first occurrence (ignoring case) of each term in the lines whose kind is
    // listed (every line while the kinds list is empty). The caller keeps the terms alive; the
    // kinds are copied when given.
    virtual bool setHighlight(const QStringList* terms, const QList<int>* kinds);

    void appendText(const QString& text, int kind);
    void clear();
    // Takes all of the other's lines when they and this column's lines fit this column's
    // capacity; false (and nothing moved) when they do not.
    bool mergeFrom(TextColumn* other);
    // Moves lines from the front of the other's lines while this column is below its capacity;
    // false when it was already full.
    bool pullLinesFrom(TextColumn* other);
    void takeAllFrom(TextColumn* other);

    void setBold(bool bold) { m_bold = bold; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    // The line height used for the capacity and for finding the line under a tool-tip request.
    void setLineHeight(int lineHeight) { m_lineHeight = lineHeight; }

    // The width the widest of its own lines needs whole in the painter's font; 0 without lines.
    int widestLineWidth(const QFont& painterFont) const;
    // height / line height - 1 lines, truncated.
    int capacity() const;
    // The lines shown: this column's own, or for a continuation those of the column it continues.
    const QList<Line>& lines() const { return *m_activeLines; }
    const QList<Line>& ownLines() const { return m_ownLines; }
    TextColumn* partner() const { return m_partner; }
    bool isContinuation() const { return keepsOwnSize(); }
    int lineHeight() const { return m_lineHeight; }
    bool isBold() const { return m_bold; }
    int alignment() const { return m_alignment; }

public slots:
    // Inside the column: for the line under the point, an empty text when it is shown whole,
    // else its full text.
    void toolTip(int x, int y);

private:
    bool allowsHighlight(int kind) const;
    void unpair();

    QList<Line> m_ownLines;
    QList<Line>* m_activeLines;
    const QStringList* m_highlightTerms = nullptr;
    QList<int> m_highlightKinds;
    bool m_bold = false;
    int m_alignment = 2;
    TextColumn* m_partner = nullptr;
    int m_lineHeight = 14;

    CardFontWeights m_fonts;
    // The lines before the last clear(): a line appended again with the same text keeps the
    // elision it had, since cards refill their texts before every paint.
    QList<Line> m_previousLines;
};
