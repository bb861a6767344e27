#include "BrandPictures.h"

#include "Objects.h"
#include "Palette.h"
#include "ResourceFile.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <stdexcept>

namespace {

const char* const kProductName = "TorvexClient";
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

QFont productFont(int pixelSize)
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            throw std::runtime_error(std::string("cannot load ") + kFontFile + " (package fonts-dejavu-core)");
        return families.first();
    }();
    QFont font(family);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintBackdrop(QPainter& painter, const QRect& area)
{
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, Palette::blue);
    sky.setColorAt(1, Palette::navy);
    painter.fillRect(area, sky);
}

void paintMark(QPainter& painter, const QRectF& box)
{
    const QImage mark = renderIcon(qRound(box.width()), [](Canvas& c) { Objects::productMark(c, {0, 0, 32, 32}); });
    painter.drawImage(box.topLeft(), mark);
}

// The product name in white, as large as `pixelSize` allows within the box's width.
void paintName(QPainter& painter, const QRectF& box, int pixelSize, Qt::Alignment alignment)
{
    const QString name = QString::fromLatin1(kProductName);
    QFont font = productFont(pixelSize);
    while (QFontMetricsF(font).horizontalAdvance(name) > box.width() && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(Palette::paper);
    painter.drawText(box, alignment, name);
}

// Where a brand picture puts the mark, the name and the orange rule under the name.
struct BrandLayout
{
    QSize size;
    QRectF mark;
    QRectF name;
    int namePixels;
    Qt::Alignment nameAlignment;
    QLineF rule;
    qreal ruleWidth;
};

QImage brandPicture(const BrandLayout& layout)
{
    QImage image(layout.size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackdrop(painter, image.rect());
    paintMark(painter, layout.mark);
    paintName(painter, layout.name, layout.namePixels, layout.nameAlignment);
    painter.setPen(QPen(Palette::orange, layout.ruleWidth));
    painter.drawLine(layout.rule);
    return image;
}

} // namespace

QImage splashPicture()
{
    return brandPicture({QSize(480, 280), QRectF(48, 92, 96, 96), QRectF(168, 92, 290, 96), 44,
        Qt::AlignLeft | Qt::AlignVCenter, QLineF(172, 176, 432, 176), 3});
}

QImage aboutPicture()
{
    return brandPicture({QSize(180, 320), QRectF(42, 64, 96, 96), QRectF(0, 184, 180, 40), 22,
        Qt::AlignHCenter | Qt::AlignVCenter, QLineF(30, 226, 150, 226), 2});
}

QVector<QImage> applicationIconImages()
{
    QVector<QImage> images;
    for (const int side : {16, 32, 48})
        images << renderIcon(side, [](Canvas& c) { Objects::productMark(c, {0, 0, 32, 32}); });
    return images;
}
