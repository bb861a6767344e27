#pragma once

#include "BasicQtGui/Cards/CardTextSupport.h"
#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <QString>
#include <QStringList>

class QFontMetrics;

// One text in its box: on one line elided at the right, or, when the box is tall enough and the
// text too wide, wrapped word by word over the lines that fit with the last line elided. Each line
// is drawn as worked out, never wrapped again by the painter, so a text shows whole or ends with
// "…". The text drawn is kept and worked out again only when the text, the size or the painter's
// font changes.
// Answers tool-tip requests with the full text when it is shown shortened.
class TextString : public ViewWidgetBase
{
    Q_OBJECT

public:
    // Alignments of the text in its box.
    enum Alignment { Centred = 0, Right = 1, Left = 2 };

    explicit TextString(QWidget* host);

    // Highlights the first occurrence (ignoring case) of each term; the caller keeps the list
    // alive; null highlights nothing.
    bool setHighlightTerms(const QStringList* terms) override;
    void paint(QPainter* painter) override;

    // In size mode SizeFollowsText the size becomes the text's extent in the application font.
    void setText(const QString& text, bool bold);
    void setAlignment(int alignment) { m_alignment = alignment; }

    QString text() const { return m_fullText; }
    // The width the whole text needs in the painter's font.
    int textWidth(const QFont& painterFont) const { return CardText::textWidth(painterFont, m_bold, m_fullText); }
    // What the last paint drew, its lines joined by blanks (empty before the first paint).
    QString shownText() const { return m_shownText; }
    bool isBold() const { return m_bold; }
    int alignment() const { return m_alignment; }

public slots:
    // Inside the element: an empty text when the whole text is shown, else the full text broken
    // into lines no wider than the element.
    void toolTip(int x, int y);

private:
    void updateShownText(const QFont& font, const QFontMetrics& metrics);
    QStringList wrappedLines(const QFontMetrics& metrics, int lineCount) const;
    float alignmentOffset(int shownWidth) const;

    const QStringList* m_highlightTerms = nullptr;
    // The lines drawn, and they joined by blanks.
    QStringList m_shownLines;
    QString m_shownText;
    QString m_fullText;
    bool m_bold = false;
    int m_alignment = Left;

    CardFontWeights m_fonts;
    // What the shown text was made for.
    QString m_shownFor;
    float m_shownWidth = -1;
    float m_shownHeight = -1;
    QFont m_shownFont;
};
