#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace GuiTest {

namespace {

// A text as shown: mnemonic marks dropped ("&&" is a shown '&'), blanks at the ends trimmed.
QString shownForm(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

bool showsAsItStands(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(n|L?\\d)"));
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return !text.contains(placeholder) && text.contains(letter);
}

} // namespace

TranslatedTexts::TranslatedTexts(const QString& folder, std::initializer_list<const char*> files)
{
    for (const char* name : files) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader reader(&file);
        QString source;
        while (!reader.atEnd()) {
            if (!reader.readNextStartElement())
                continue;
            if (reader.name() == QLatin1String("source")) {
                source = reader.readElementText();
            } else if (reader.name() == QLatin1String("translation")) {
                const QString translation = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                const QString english = shownForm(source);
                if (showsAsItStands(english) && shownForm(translation) != english)
                    m_english.insert(english);
            }
        }
    }
}

QStringList TranslatedTexts::untranslatedAmong(const QStringList& shown) const
{
    QStringList found;
    for (const QString& text : shown) {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (m_english.contains(trimmed) && !found.contains(trimmed))
                found.append(trimmed);
        }
    }
    return found;
}

} // namespace GuiTest
