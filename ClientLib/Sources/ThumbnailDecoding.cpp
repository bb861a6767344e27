#include "ClientLib/Sources/ThumbnailDecoding.h"

#include <QBuffer>
#include <QImageReader>

namespace ClientLib09 {

namespace {

constexpr qsizetype kMaxEncodedBytes = 16 * 1024 * 1024;
constexpr int kAllocationLimitMegabytes = 64;
constexpr int kMaxSide = 1024;

} // namespace

QImage decodeThumbnail(const QString& base64)
{
    if (base64.size() > kMaxEncodedBytes)
        return QImage();
    return decodeThumbnailData(QByteArray::fromBase64(base64.toLatin1()));
}

QImage decodeThumbnailData(const QByteArray& data)
{
    // Base64 text within the limit decodes to at most three quarters of it.
    if (data.size() > kMaxEncodedBytes / 4 * 3)
        return QImage();
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMegabytes);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
        reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace ClientLib09
