#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ClientLib09 {

// Decodes a Base64 picture from an answer, its format recognised from the data. Decoding is
// bounded: oversized data or pictures give a null image, and large ones are scaled down to a
// thumbnail's size while they are read.
QImage decodeThumbnail(const QString& base64);
// The same for picture bytes already decoded from Base64 (a submit point's thumbnail).
QImage decodeThumbnailData(const QByteArray& data);

} // namespace ClientLib09
