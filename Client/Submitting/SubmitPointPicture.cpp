/*
 * Turns thumbnail bytes into a pixmap; a null image from the decoder is the sign to use the
 * default picture from the resources.
 */
#include "Client/Submitting/SubmitPointPicture.h"

#include "ClientLib/Sources/ThumbnailDecoding.h"

#include <QImage>

namespace Client09 {

QPixmap submitPointPicture(const QByteArray& thumbnail)
{
    const QImage picture = ClientLib09::decodeThumbnailData(thumbnail);
    if (picture.isNull())
        return QPixmap(QStringLiteral(":/PxClient/Images/img_SubmitPoint_Large.png"));
    return QPixmap::fromImage(picture);
}

} // namespace Client09
