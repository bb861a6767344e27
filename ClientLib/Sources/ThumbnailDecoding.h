#pragma once

#include <QImage>
#include <QString>

namespace ClientLib09 {

// Decodes a Base64 picture from an answer, its format recognised from the data. Decoding is
// bounded: oversized data or pictures give a null image, and large ones are scaled down to a
// thumbnail's size while they are read.
QImage decodeThumbnail(const QString& base64);

} // namespace ClientLib09
