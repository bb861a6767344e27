#pragma once

#include <QString>
#include <QStringList>

// Splits a search text into terms. A phrase between a pair of double quotes, or of apostrophes, is
// one term; when both quote characters occur there are no phrases. The rest of the text, with
// commas, semicolons and quote characters turned into blanks, gives one term per blank-separated
// word. Phrases come first, then the words, each in the order of the text; an empty text gives an
// empty list. An unclosed phrase (an odd number of quote characters, at least three) runs to the
// end of the text; a single quote character only separates words.
// The separators are translatable in the context "SearchWidgetBase".
QStringList splitSearchString(const QString& text);
