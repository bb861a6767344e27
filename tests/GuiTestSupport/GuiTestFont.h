#pragma once

#include <QFont>

namespace GuiTest {

// The pixel size GUI tests measure text at unless they ask for another.
constexpr int kDefaultFontPixelSize = 13;

// DejaVu Sans (fonts-dejavu-core) at a fixed pixel size, so text metrics, elision and layouts
// come out the same on every machine. Loads the font file itself when the platform's font
// database does not list it.
QFont fixedFont(int pixelSize = kDefaultFontPixelSize);

// Makes fixedFont() the application font, and has the windows follow the rules both programs set up
// on their application object (ReadableTexts: dialogs as wide as their titles, headers' titles cut
// at their ends; WindowPlacement: windows wholly on their screen). Call once QApplication exists
// (e.g. in initTestCase).
void useFixedFont(int pixelSize = kDefaultFontPixelSize);

} // namespace GuiTest
