#pragma once

#include <QSize>

namespace GuiTest {

// For a test class's static initMain() (Qt Test runs it before the application object is made):
// the offscreen platform shows one screen `devicePixels` large (its whole area available) at the
// scale factor `scale` (QT_SCALE_FACTOR), so that windows see a screen of devicePixels / scale
// device-independent pixels, as on a desktop started at that scale. A test puts back geometries
// kept on another screen or at another scale on it. Under another platform (the screenshot tests'
// X server) nothing changes. The screen's description is written into the temporary folder.
void useOffscreenScreen(const QSize& devicePixels, double scale = 1.0);

} // namespace GuiTest
