#include "Client/JobsPane/FileTypeIcons.h"

#include <QIcon>
#include <QMimeDatabase>

namespace Client09 {

namespace {

constexpr int kLargestSide = 128;

// The largest picture of the icon not above the largest side, or the icon drawn at that side.
QPixmap pictureOf(const QIcon& icon)
{
    QSize chosen;
    for (const QSize& size : icon.availableSizes()) {
        if (size.width() <= kLargestSide && size.height() <= kLargestSide && size.width() > chosen.width())
            chosen = size;
    }
    return icon.pixmap(chosen.isValid() ? chosen : QSize(kLargestSide, kLargestSide));
}

QPixmap themePicture(const QString& iconName)
{
    if (iconName.isEmpty() || !QIcon::hasThemeIcon(iconName))
        return QPixmap();
    return pictureOf(QIcon::fromTheme(iconName));
}

} // namespace

QMimeType mimeTypeOfFileType(const QString& fileType)
{
    const QMimeDatabase database;
    if (fileType.contains(QLatin1Char('/')) || fileType.contains(QLatin1Char('\\')))
        return database.mimeTypeForName(QStringLiteral("application/octet-stream"));
    return database.mimeTypeForFile(QStringLiteral("file.") + fileType.toLower(), QMimeDatabase::MatchExtension);
}

QPixmap fileTypeIconPixmap(const QString& iconName, const QString& genericIconName)
{
    QPixmap picture = themePicture(iconName);
    if (picture.isNull())
        picture = themePicture(genericIconName);
    if (picture.isNull())
        picture = QPixmap(QStringLiteral(":/Images/img_GenericFile.png"));
    return picture;
}

} // namespace Client09
