/*
 * Colours XML one text block at a time. The constructor builds a list of patterns with formats;
 * highlightBlock() applies them in order, so a later rule repaints what an earlier one coloured.
 * CDATA sections and comments come last as spans between two markers, and the block state tells
 * the next block that a span is still open. highlight() switches the colouring and starts a new
 * pass over the document.
 */
#include "GuiLib/PropertiesExplorer/Locations/XMLHighlighter.h"

#include <QColor>
#include <QFont>

namespace GuiLib {

namespace {

// The block states a highlighted block ends in.
constexpr int kHighlightNothingOpen = 0;
constexpr int kHighlightCdataOpen = 1;
constexpr int kHighlightCommentOpen = 2;

} // namespace

XMLHighlighter::XMLHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    // One format reused rule by rule: only its foreground changes, so the bold weight set for the
    // entity rule is the only weight change.
    QTextCharFormat format;
    const auto addRule = [this, &format](const char* pattern, const QColor& colour) {
        format.setForeground(colour);
        m_rules.append({QRegularExpression(QLatin1String(pattern)), format});
    };
    // From broad to narrow: in <a b="c"> this rule paints the whole tag green, the next one paints
    // b="c" magenta, and the value and bracket rules then turn ="c", < and > blue. Only a stays
    // green and b magenta, so reordering the rules changes the result.
    addRule("<([_:A-Za-z][-._:A-Za-z0-9]*(\\s+[_:A-Za-z][-._:A-Za-z0-9]*\\s*=\\s*(\"[^\"]*\"|'[^']*'))*\\s*/?|/[_:A-Za-z]"
            "[-._:A-Za-z0-9]*\\s*)>",
            Qt::darkGreen);
    addRule("(\\s+[_:A-Za-z][-._:A-Za-z0-9]*\\s*=\\s*(\"[^\"]*\"|'[^']*'))+", Qt::darkMagenta);
    addRule("=\\s*(\"[^\"]*\"|'[^']*')", Qt::blue);
    addRule("[<>/]", Qt::blue);
    addRule("<\\?xml[^>]*\\?>", Qt::blue);
    format.setFontWeight(QFont::Bold);
    addRule("&[#_0-9A-Za-z]+;", Qt::blue);

    m_cdataStart.setPattern(QStringLiteral("<!\\[CDATA\\["));
    m_cdataEnd.setPattern(QStringLiteral("\\]\\]>"));
    m_cdataFormat.setForeground(Qt::black);
    m_commentStart.setPattern(QStringLiteral("<!--"));
    m_commentEnd.setPattern(QStringLiteral("-->"));
    m_commentFormat.setFontItalic(true);
    m_commentFormat.setFontWeight(QFont::Bold);
    m_commentFormat.setForeground(Qt::gray);
}

void XMLHighlighter::highlight(int isNeedHighlighting)
{
    m_enabled = isNeedHighlighting != 0;
    rehighlight();
}

void XMLHighlighter::highlightBlock(const QString& text)
{
    if (!m_enabled)
        return;
    for (const Rule& rule : std::as_const(m_rules)) {
        QRegularExpressionMatchIterator matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            setFormat(int(match.capturedStart()), int(match.capturedLength()), rule.format);
        }
    }
    setCurrentBlockState(kHighlightNothingOpen);
    highlightSpans(text, m_cdataStart, m_cdataEnd, m_cdataFormat, kHighlightCdataOpen);
    highlightSpans(text, m_commentStart, m_commentEnd, m_commentFormat, kHighlightCommentOpen);
}

void XMLHighlighter::highlightSpans(const QString& text, const QRegularExpression& start,
                                    const QRegularExpression& end, const QTextCharFormat& format, int openState)
{
    // A span left open by the previous block continues at position 0, without a start marker of
    // its own.
    qsizetype from = previousBlockState() == openState ? 0 : text.indexOf(start);
    while (from >= 0) {
        const QRegularExpressionMatch closing = end.match(text, from);
        qsizetype length = 0;
        if (!closing.hasMatch()) {
            setCurrentBlockState(openState);
            length = text.size() - from;
        } else {
            length = closing.capturedEnd() - from;
        }
        setFormat(int(from), int(length), format);
        // The search resumes behind the span: in a<!--b-->c it covers 1 to 9 and goes on at 9. An
        // unclosed span reaches the end of the text, so nothing more is found and the loop ends.
        from = text.indexOf(start, from + length);
    }
}

} // namespace GuiLib
