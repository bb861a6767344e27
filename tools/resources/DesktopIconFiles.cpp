// The icons the desktop entries name: the client's window icon and Kitwrangler's pack placeholder,
// at the sizes the programs' own resources have them.
#include "BrandPictures.h"
#include "ResourceFile.h"

QVector<ResourceFile> desktopIconFiles()
{
    QVector<ResourceFile> files;
    for (const QImage& image : applicationIconImages()) {
        const QString size = QStringLiteral("%1x%1").arg(image.width());
        files.append({QStringLiteral(":/hicolor/%1/apps/torvexclient.png").arg(size), [image] { return pngBytes(image); }});
    }
    files.append(iconFile(QStringLiteral(":/hicolor/32x32/apps/kitwrangler.png"), 32, drawPackPlaceholder));
    return files;
}
