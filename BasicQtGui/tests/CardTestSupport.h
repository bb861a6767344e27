#pragma once

// Small helpers of the card element tests: images to paint into, pixel counts, synthetic mouse
// events and a text font without antialiasing (so text pixels never pass for highlight colours).
#include "tests/GuiTestSupport/GuiTestFont.h"

#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>

namespace CardTest {

// The bench's fixed font, drawn without antialiasing.
inline QFont crispFont(int pixelSize)
{
    QFont font = GuiTest::fixedFont(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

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

// The element painted on white with the painter's font set to `font`.
inline QImage paintInto(ViewWidgetBase& element, int width, int height, const QFont& font = crispFont(13))
{
    QImage image = whiteImage(width, height);
    QPainter painter(&image);
    painter.setFont(font);
    element.paint(&painter);
    return image;
}

inline QMouseEvent mouseEvent(QEvent::Type type, const QPointF& position)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    return QMouseEvent(type, position, position, button, buttons, Qt::NoModifier);
}

} // namespace CardTest
