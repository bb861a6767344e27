#pragma once

#include "tests/GuiTestSupport/LayoutCheck.h"

#include <QImage>
#include <QString>

class QWidget;

namespace GuiTest {

// Shows `window`, waits until it and every open popup (menus, drop-down lists, tool tips) are
// exposed, and grabs that region as the window system shows it (QScreen::grabWindow of the root
// window, so popups over the window are in the picture). Writes
// "<screenshot folder>/<test program>-<name>.png" and returns the picture (null on failure).
// The folder is $TORVEX_SCREENSHOT_DIR (set for tests registered with SCREENSHOTS, outside the
// sandbox), else "screenshots" in the test's temporary folder.
QImage saveScreenshot(QWidget* window, const QString& name);

// Where saveScreenshot writes.
QString screenshotFolder();

// True when every pixel has the same colour: a blank grab.
bool isSingleColour(const QImage& image);

} // namespace GuiTest

// Takes a screenshot and checks what a machine can: a picture of the window's size that is not
// one flat colour, a window wholly on its screen (GuiTest::screenProblems: the screenshot tests run
// on the smallest screen the programs are made for, cmake/RunUnderXvfb.sh) and whose texts show whole
// and whose controls do not overlap (GuiTest::layoutProblems). People judge the rest.
#define GUITEST_SCREENSHOT(window, name)                                                          \
    do {                                                                                           \
        const QImage shot_ = GuiTest::saveScreenshot((window), (name));                           \
        QVERIFY2(!shot_.isNull(), "no screenshot taken");                                         \
        QVERIFY2(shot_.width() >= (window)->width() && shot_.height() >= (window)->height(),     \
            "screenshot smaller than the window");                                                \
        QVERIFY2(!GuiTest::isSingleColour(shot_), "screenshot is one flat colour");               \
        const QStringList layoutProblems_                                                          \
            = GuiTest::screenProblems(window) + GuiTest::layoutProblems(window);                   \
        QVERIFY2(layoutProblems_.isEmpty(), qPrintable(layoutProblems_.join(QLatin1Char('\n')))); \
    } while (false)
