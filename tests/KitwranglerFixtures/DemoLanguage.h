#pragma once

#include <QString>

#include <memory>
#include <vector>

class QTranslator;

namespace KitwranglerFixtures {

// The client's texts in one of the demo packs' languages ("frFR", "deDE"), in effect in this
// process while it lives: the translations the demo language pack carries ("Common", "GuiCommon",
// "Client" and Qt's own "qt"), built from the translation sources, installed as the client installs
// the pack's files. Texts made before it was built stay as they were made. Main thread.
class DemoLanguage
{
public:
    explicit DemoLanguage(const QString& languageCode);
    ~DemoLanguage();
    DemoLanguage(const DemoLanguage&) = delete;
    DemoLanguage& operator=(const DemoLanguage&) = delete;

    // Every file was found and read.
    bool isInstalled() const { return m_installed; }

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    bool m_installed = true;
};

} // namespace KitwranglerFixtures
