/*
 * Builds a Windows icon file in memory from square images. icoFile checks and encodes each image
 * through bitmapOf first, because the directory near the start of the file has to state the size
 * and offset of every bitmap that follows. It then writes the header, one directory entry per
 * image, and the bitmaps in that same order.
 */
#include "IconFile.h"

#include "LittleEndian.h"

#include <stdexcept>

namespace {

// The image as an icon directory entry's data: a BITMAPINFOHEADER whose height counts the colour
// rows and the mask rows, the colour rows bottom-up as BGRA, then the mask rows (1 = transparent),
// each padded to four bytes.
QByteArray bitmapOf(const QImage& source)
{
    // The conversion gives 32-bit pixels with straight alpha, which the QRgb casts below depend
    // on.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int side = image.width();
    // One bit per pixel, rounded up to 32 bits: side 48 gives (79 / 32) * 4 = 8 bytes.
    const int maskStride = ((side + 31) / 32) * 4;
    QByteArray out;
    appendLittleEndian32(out, 40);
    appendLittleEndian32(out, quint32(side));
    appendLittleEndian32(out, quint32(side * 2));
    appendLittleEndian16(out, 1);
    appendLittleEndian16(out, 32);
    appendLittleEndian32(out, 0);
    appendLittleEndian32(out, quint32(side * side * 4 + maskStride * side));
    for (int i = 0; i < 4; ++i)
        appendLittleEndian32(out, 0);
    for (int y = side - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        for (int x = 0; x < side; ++x) {
            // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(mask);
    }
    return out;
}

} // namespace

QByteArray icoFile(const QVector<QImage>& images)
{
    QVector<QByteArray> bitmaps;
    for (const QImage& image : images) {
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256)
            throw std::invalid_argument("icon images must be square, 1 to 256 pixels");
        bitmaps << bitmapOf(image);
    }
    constexpr int kHeader = 6;
    constexpr int kEntry = 16;
    QByteArray out;
    appendLittleEndian16(out, 0);
    appendLittleEndian16(out, 1);
    appendLittleEndian16(out, quint16(images.size()));
    // Bitmaps start after the whole directory: with three images, at 6 + 3 * 16 = 54.
    quint32 offset = kHeader + kEntry * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        // 256 does not fit in one byte, so the format stores it as 0.
        out.append(char(side == 256 ? 0 : side));
        out.append(char(side == 256 ? 0 : side));
        out.append(char(0));
        out.append(char(0));
        appendLittleEndian16(out, 1);
        appendLittleEndian16(out, 32);
        appendLittleEndian32(out, quint32(bitmaps[i].size()));
        appendLittleEndian32(out, offset);
        offset += quint32(bitmaps[i].size());
    }
    for (const QByteArray& bitmap : bitmaps)
        out.append(bitmap);
    return out;
}
