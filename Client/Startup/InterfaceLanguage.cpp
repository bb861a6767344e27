/*
 * Settles the interface language in steps: the stored setting or the start language goes to the
 * translator installer, the language it reports in effect is taken over, and one that is not among
 * the available languages gives way to English. A changed language is written to the setting, so
 * the next start begins from it.
 */
#include "Client/Startup/InterfaceLanguage.h"

#include "Client/FiltersPane/JobAttributeTranslations.h"

#include "Foundation/QtBridge/GflStartLanguage.h"
#include "Foundation/QtBridge/GflTranslators.h"

#include <QSettings>
#include <QStringList>

namespace Client09 {

namespace {

const QString kLanguageKey = QStringLiteral("UserInterface/Language");
const QString kApplicationName = QStringLiteral("TorvexClient");
const QString kMajorVersion = QStringLiteral("10");
const QString kEnglish = QStringLiteral("English");

} // namespace

void setUpInterfaceLanguage(bool customisedBranding)
{
    QSettings settings;
    QString language = settings.value(kLanguageKey, QString()).toString();
    QString startLanguage;
    // The start language is read only while no language is stored.
    if (language.isEmpty())
        startLanguage = gflReadStartLanguage(kApplicationName);

    const QStringList patterns = {QStringLiteral("Common*.qm"), QStringLiteral("GuiCommon*.qm"),
                                  QStringLiteral("Client*.qm")};
    QString inEffect;
    gflInstallTranslators(kApplicationName, kMajorVersion, language, patterns, customisedBranding, startLanguage,
                          inEffect);
    if (inEffect != language) {
        language = inEffect;
        settings.setValue(kLanguageKey, language);
    }
    if (!gflAvailableLanguages().contains(language)) {
        language = kEnglish;
        settings.setValue(kLanguageKey, language);
    }
    // Comes last, when the translators and the setting are in place.
    interfaceLanguageChanged();
}

} // namespace Client09
