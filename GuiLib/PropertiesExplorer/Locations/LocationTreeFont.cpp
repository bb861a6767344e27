/*
 * Gives the location trees the application's font enlarged by 2, in pixels when it has no point
 * size.
 */
#include "GuiLib/PropertiesExplorer/Locations/LocationTreeFont.h"

#include <QApplication>

namespace GuiLib {

QFont locationTreeFont()
{
    constexpr int enlargement = 2;
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + enlargement);
    else
        font.setPixelSize(font.pixelSize() + enlargement);
    return font;
}

} // namespace GuiLib
