#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

class QTranslator;

namespace GuiTest {

class TableTranslator;

// The texts of the product that a language pack translates, as the English a user would see when a
// translation is missing: read from the pack's Qt translation sources (.ts), every source text whose
// translation reads differently, without its mnemonic marks ("&Help" is "Help"). Texts with
// placeholders ("%1") and those without a letter are left out: they only show filled in.
class TranslatedTexts
{
public:
    TranslatedTexts(const QString& folder, std::initializer_list<const char*> files);

    int count() const { return int(m_english.size()); }

    // The texts among `shown` (each line of each) that are such an English source text.
    QStringList untranslatedAmong(const QStringList& shown) const;

private:
    QSet<QString> m_english;
};

// Adds the finished translations of a language pack's Qt translation sources (`files` in `folder`)
// to `translator`, so that a test shows the product in that language without building the pack.
void addFinishedTranslations(TableTranslator& translator, const QString& folder,
                             std::initializer_list<const char*> files);

// A language as its pack shows the product, in effect in the process while this lives: the finished
// translations (addFinishedTranslations) of the pack's sources in `folder` for the language's code
// ("frFR": "Common_frFR.ts", "GuiCommon_frFR.ts", "Client_frFR.ts", "Kitwrangler_frFR.ts") and Qt's
// own texts (standard buttons, text fields' menus) from Qt's translations of the language ("fr"),
// which the pack carries beside them. Texts made before it stay as they were made. Main thread.
class PackLanguage
{
public:
    PackLanguage(const QString& folder, const QString& languageCode);
    ~PackLanguage();
    PackLanguage(const PackLanguage&) = delete;
    PackLanguage& operator=(const PackLanguage&) = delete;

    // The sources gave translations and Qt's own were found.
    bool isInstalled() const { return m_installed; }

private:
    std::unique_ptr<TableTranslator> m_texts;
    std::unique_ptr<QTranslator> m_qtTexts;
    bool m_installed = false;
};

// A data function's column "language": the row "English" (an empty code: no pack) and one row for
// each language of the demo's packs ("German": "deDE", "French": "frFR").
void addLanguageRows();

// The language of the pack `code` (PackLanguage over the sources in `folder`), in effect while the
// result lives; null for English (an empty code).
std::unique_ptr<PackLanguage> packLanguage(const QString& folder, const QString& code);

// The texts among `actions` (the buttons, links and menu entries a window offers the user at once)
// that another one reads the same as, mnemonic marks, a closing "..." or "…" and case left aside:
// two actions of one word leave the user guessing which does what. Each such text once, as first
// given.
QStringList textsReadAlike(const QStringList& actions);

} // namespace GuiTest
