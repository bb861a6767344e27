#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

// A Windows icon file (.ico) holding the images, each as a 32-bit bitmap with alpha and the
// one-bit transparency mask older readers use. Images must be 1 to 256 pixels square.
QByteArray icoFile(const QVector<QImage>& images);
