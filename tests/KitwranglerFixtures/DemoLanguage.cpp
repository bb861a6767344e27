/*
 * Loads the four translation files of a language from the resources and installs them in the
 * application for the object's lifetime.
 */
#include "tests/KitwranglerFixtures/DemoLanguage.h"

#include <QCoreApplication>
#include <QTranslator>

namespace KitwranglerFixtures {

DemoLanguage::DemoLanguage(const QString& languageCode)
{
    // Qt asks the translator installed last first, so "Client" is searched before the others and
    // "qt" last.
    for (const char* part : {"qt", "Common", "GuiCommon", "Client"}) {
        auto translator = std::make_unique<QTranslator>();
        const QString file = QStringLiteral(":/demo-translations/%1_%2.qm").arg(QLatin1String(part), languageCode);
        // One failure clears m_installed, but the remaining files are still tried.
        if (!translator->load(file) || !QCoreApplication::installTranslator(translator.get())) {
            m_installed = false;
            continue;
        }
        m_translators.push_back(std::move(translator));
    }
}

DemoLanguage::~DemoLanguage()
{
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
}

} // namespace KitwranglerFixtures
