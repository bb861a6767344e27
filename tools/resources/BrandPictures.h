#pragma once

#include <QImage>
#include <QVector>

// The product's own pictures. The splash and the About picture are the only ones with text:
// the product name, set in DejaVu Sans Bold (fonts-dejavu-core) so every machine draws it alike.
QImage splashPicture();
QImage aboutPicture();
// The window and tray icon at 16, 32 and 48 pixels.
QVector<QImage> applicationIconImages();
