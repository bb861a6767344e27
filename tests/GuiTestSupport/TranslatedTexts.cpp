/*
 * Reads Qt .ts files for two purposes: to know which English texts should not show in a translated
 * window, and to run a test in another language. forEachMessage() feeds both: TranslatedTexts
 * keeps the sources whose translation differs, while addFinishedTranslations() fills a
 * TableTranslator. PackLanguage installs that table together with Qt's own translations for as
 * long as it lives, so it has to exist before the texts under test are looked up. The remaining
 * helpers supply language rows for data-driven tests and find actions that read the same.
 */
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include "tests/GuiTestSupport/TableTranslator.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>

namespace GuiTest {

namespace {

// A text as shown: mnemonic marks dropped ("&&" is a shown '&'), blanks at the ends trimmed.
QString shownForm(QString text)
{
    // The doubled mark is parked as \x01 so that the removal spares it: "Save && &Quit" becomes
    // "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

// A text with %n, %1 or %L1 is shown with something filled in, so it cannot be found literally;
// one without a letter, such as "...", has nothing to translate.
bool showsAsItStands(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(n|L?\\d)"));
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return !text.contains(placeholder) && text.contains(letter);
}

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// Every message of the .ts files, in their order; a file that does not open gives none.
void forEachMessage(const QString& folder, std::initializer_list<const char*> files,
                    const std::function<void(const Message&)>& take)
{
    for (const char* name : files) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader reader(&file);
        // Kept across the loop because a context's name comes once, ahead of its messages, and a
        // source comes before its translation.
        Message message;
        while (!reader.atEnd()) {
            // False here means that an element ended, not the file; going on climbs back to the
            // parent. A parse error makes atEnd() true, so the messages before it still count.
            if (!reader.readNextStartElement())
                continue;
            if (reader.name() == QLatin1String("name")) {
                message.context = reader.readElementText();
            } else if (reader.name() == QLatin1String("source")) {
                message.source = reader.readElementText();
            } else if (reader.name() == QLatin1String("translation")) {
                // Read before readElementText(), which moves the reader past the start tag and its
                // attributes.
                const QString type = reader.attributes().value(QLatin1String("type")).toString();
                message.finished = type.isEmpty();
                // Plural translations sit in child elements, which the default mode would treat as
                // an error.
                message.translation = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                take(message);
            }
        }
    }
}

} // namespace

TranslatedTexts::TranslatedTexts(const QString& folder, std::initializer_list<const char*> files)
{
    forEachMessage(folder, files, [this](const Message& message) {
        const QString english = shownForm(message.source);
        // `finished` is not asked: an empty or unfinished translation differs from the English
        // too, so its source also enters the set. The context is dropped, so one differing
        // translation is enough for a text used in several places.
        if (showsAsItStands(english) && shownForm(message.translation) != english)
            m_english.insert(english);
    });
}

void addFinishedTranslations(TableTranslator& translator, const QString& folder,
                             std::initializer_list<const char*> files)
{
    forEachMessage(folder, files, [&translator](const Message& message) {
        // Messages left out get a null string from the table, on which Qt asks the next translator
        // and at last shows the source text.
        if (message.finished && !message.translation.isEmpty())
            translator.add(message.context, message.source, message.translation);
    });
}

PackLanguage::PackLanguage(const QString& folder, const QString& languageCode)
    : m_texts(std::make_unique<TableTranslator>())
    , m_qtTexts(std::make_unique<QTranslator>())
{
    for (const char* part : {"Common", "GuiCommon", "Client", "Kitwrangler"}) {
        // Needs a name of its own: the list passed on holds just the pointer, for example to
        // "Common_deDE.ts".
        const QByteArray file = QStringLiteral("%1_%2.ts").arg(QLatin1String(part), languageCode).toUtf8();
        addFinishedTranslations(*m_texts, folder, {file.constData()});
    }
    // Qt names its files by language alone, so "deDE" loads "qtbase_de".
    const bool qtTexts = m_qtTexts->load(QStringLiteral("qtbase_") + languageCode.left(2),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtTexts)
        QCoreApplication::installTranslator(m_qtTexts.get());
    // Qt asks the translator installed last first, so the pack's texts go before Qt's. The table
    // is filled by now, as installing sends the LanguageChange event on which widgets renew their
    // texts.
    QCoreApplication::installTranslator(m_texts.get());
    m_installed = qtTexts && !m_texts->isEmpty();
}

PackLanguage::~PackLanguage()
{
    // Removing m_qtTexts does nothing if its loading failed, since it was not installed then.
    QCoreApplication::removeTranslator(m_texts.get());
    QCoreApplication::removeTranslator(m_qtTexts.get());
}

// Compares line by line, each as a whole, and reports a text once. Mnemonic marks must already be
// gone from `shown`: "&Open" would not match the stored "Open".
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

void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("deDE");
    QTest::newRow("French") << QStringLiteral("frFR");
}

// The caller must hold the result while the language is to last; null, for the empty code of the
// English row, installs nothing.
std::unique_ptr<PackLanguage> packLanguage(const QString& folder, const QString& code)
{
    return code.isEmpty() ? nullptr : std::make_unique<PackLanguage>(folder, code);
}

QStringList textsReadAlike(const QStringList& actions)
{
    // The form compared: "&Open..." and "Open" with the single ellipsis character both become
    // "open".
    const auto word = [](const QString& action) {
        QString text = shownForm(action);
        for (const QString& ending : {QStringLiteral("..."), QString(QChar(0x2026))}) {
            if (text.endsWith(ending))
                text.chop(ending.size());
        }
        return text.trimmed().toCaseFolded();
    };
    QStringList alike;
    for (qsizetype first = 0; first < actions.size(); ++first) {
        for (qsizetype other = first + 1; other < actions.size(); ++other) {
            // Of a matching pair the earlier action is listed, as it was given: "&Open...",
            // "Save", "Open" answer "&Open...".
            if (word(actions.at(first)) == word(actions.at(other)) && !alike.contains(actions.at(first)))
                alike.append(actions.at(first));
        }
    }
    return alike;
}

} // namespace GuiTest
