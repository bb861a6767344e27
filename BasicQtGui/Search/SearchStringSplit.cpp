#include "BasicQtGui/Search/SearchStringSplit.h"

#include <QCoreApplication>

namespace {

QString separator(const char* text)
{
    return QCoreApplication::translate("SearchWidgetBase", text);
}

// The parts at odd positions of a split at a quote character are phrases once the character occurs
// at least twice; the parts at even positions are what remains for single words.
void takePhrases(const QStringList& parts, QStringList& phrases, QString& rest)
{
    if (parts.size() <= 2)
        return;
    QStringList remaining;
    for (int i = 0; i < parts.size(); ++i) {
        if (i % 2 == 0)
            remaining << parts.at(i);
        else if (!parts.at(i).isEmpty())
            phrases << parts.at(i);
    }
    // Only the quoted text leaves the rest: a phrase that also occurs inside an unquoted word
    // ("foo" foobar) keeps that word whole.
    rest = remaining.join(QLatin1Char(' '));
}

} // namespace

QStringList splitSearchString(const QString& text)
{
    const QString apostrophe = separator(QT_TRANSLATE_NOOP("SearchWidgetBase", "'"));
    const QString doubleQuote = separator(QT_TRANSLATE_NOOP("SearchWidgetBase", "\""));
    const QString blank = separator(QT_TRANSLATE_NOOP("SearchWidgetBase", " "));

    const QStringList apostropheParts = text.split(apostrophe);
    const QStringList doubleQuoteParts = text.split(doubleQuote);

    QStringList terms;
    QString rest = text;
    // With both quote characters in the text, none of them pairs up into a phrase.
    if (apostropheParts.size() < 2 || doubleQuoteParts.size() < 2) {
        takePhrases(doubleQuoteParts, terms, rest);
        takePhrases(apostropheParts, terms, rest);
    }

    for (const char* wordSeparator : { ",", ";", "'", "\"" })
        rest.replace(separator(wordSeparator), blank);
    terms << rest.split(blank, Qt::SkipEmptyParts);
    return terms;
}
