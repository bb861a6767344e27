#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>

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

} // namespace GuiTest
