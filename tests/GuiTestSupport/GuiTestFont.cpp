/*
 * Builds the tests' fixed font, loading its family first where needed, and can make it the
 * application's font along with the window rules.
 */
#include "tests/GuiTestSupport/GuiTestFont.h"

#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"

#include <QApplication>
#include <QFontDatabase>

namespace GuiTest {

namespace {

const char* const kFamily = "DejaVu Sans";
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void ensureFamilyLoaded()
{
    // The static's initialiser runs once per process, so later calls cost nothing and a failed
    // load is not tried again.
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(QString::fromLatin1(kFamily)))
            return true;
        // addApplicationFont answers -1 on failure, else an id from 0 up.
        return QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile)) >= 0;
    }();
    Q_UNUSED(loaded);
}

} // namespace

QFont fixedFont(int pixelSize)
{
    ensureFamilyLoaded();
    QFont font(QString::fromLatin1(kFamily));
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::SansSerif, QFont::PreferMatch);
    // Hinting differs between platform plug-ins; without it offscreen and X lay out alike.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void useFixedFont(int pixelSize)
{
    QApplication::setFont(fixedFont(pixelSize));
    ReadableTexts::install();
    WindowPlacement::install();
}

} // namespace GuiTest
