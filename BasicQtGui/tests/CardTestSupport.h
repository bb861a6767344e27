#pragma once

// Small helpers of the card element tests: images to paint into, pixel counts, synthetic mouse
// events and a text font without antialiasing (so text pixels never pass for highlight colours).
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QRect>

namespace CardTest {

inline QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Pixels of exactly this colour inside the area (the whole image by default).
inline int countPixels(const QImage& image, const QColor& colour, QRect area = QRect())
{
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    const QRgb wanted = colour.rgba();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == wanted ? 1 : 0;
    return count;
}

// Pixels that are not white inside the area.
inline int inkPixels(const QImage& image, const QRect& area)
{
    return area.intersected(image.rect()).width() * area.intersected(image.rect()).height()
        - countPixels(image, Qt::white, area);
}

inline QMouseEvent mouseEvent(QEvent::Type type, const QPointF& position)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    return QMouseEvent(type, position, position, button, buttons, Qt::NoModifier);
}

// The bench's fixed font, drawn without antialiasing.
inline QFont crispFont(int pixelSize)
{
    QFont font = GuiTest::fixedFont(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace CardTest
