#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextDocument;

namespace GuiLib {

// Colours XML markup in a text document: tags, attributes and their values, markup characters, the
// XML declaration and entity references, then CDATA sections and comments, which may run over
// several lines (block state 1: a CDATA section is open, 2: a comment is open). Formats nothing
// until highlight() is called with a non-zero value.
class XMLHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit XMLHighlighter(QTextDocument* document);

public slots:
    // Any non-zero value (a check box's state: checked or partly checked) enables the highlighting,
    // zero disables it; the whole document is highlighted again.
    void highlight(int isNeedHighlighting);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule
    {
        QRegularExpression pattern;
        QTextCharFormat format;
    };

    // Formats the stretches from `start` to `end` markers; `openState` is the block state of one
    // left open at the end of the block.
    void highlightSpans(const QString& text, const QRegularExpression& start, const QRegularExpression& end,
                        const QTextCharFormat& format, int openState);

    QList<Rule> m_rules;
    QRegularExpression m_cdataStart;
    QRegularExpression m_cdataEnd;
    QTextCharFormat m_cdataFormat;
    QRegularExpression m_commentStart;
    QRegularExpression m_commentEnd;
    QTextCharFormat m_commentFormat;
    bool m_enabled = false;
};

} // namespace GuiLib
