// Kitwrangler's pictures: the pack placeholder, the three sources and the install status dots.
#include "Objects.h"
#include "Palette.h"
#include "ResourceFile.h"
#include "Shapes.h"

// Has external linkage because desktopIconFiles draws the same picture.
void drawPackPlaceholder(Canvas& c)
{
    Objects::parcel(c, {2, 3, 28, 26});
}

QVector<ResourceFile> kitwranglerFiles()
{
    // The colour is copied into the inner lambda, since the drawing runs later, when the file's
    // bytes are produced and the reference parameter is gone.
    const auto statusDot = [](const QColor& colour) { return [colour](Canvas& c) { Shapes::dot(c, {3, 3, 26, 26}, colour); }; };
    return {
        iconFile(":/Images/img_zelpack.png", 32, drawPackPlaceholder),
        iconFile(":/Images/img_Installed.png", 32,
            [](Canvas& c) {
                Objects::monitor(c, {1, 2, 28, 26});
                // Drawn after the monitor so that it covers the lower right corner; 17 + 15 = 32
                // ends exactly at the canvas edge.
                Shapes::statusDot(c, {17, 15, 15, 15}, Shapes::Status::Ok);
            }),
        iconFile(":/Images/img_Web.png", 32, [](Canvas& c) { Objects::globe(c, {2, 2, 28, 28}); }),
        iconFile(":/Images/img_Local.png", 32,
            [](Canvas& c) {
                Objects::folder(c, {0, 3, 26, 22});
                // Overlaps the folder, which shows through the disc's hole.
                Objects::disc(c, {12, 11, 20, 20});
            }),
        iconFile(":/Images/img_Green.png", 16, statusDot(Palette::green)),
        iconFile(":/Images/img_Orange.png", 16, statusDot(Palette::orange)),
        iconFile(":/Images/img_Grey.png", 16, statusDot(Palette::grey)),
    };
}
