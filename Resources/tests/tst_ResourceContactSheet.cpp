// A contact sheet of every picture in both resource trees, each with its resource path, grabbed
// from the X server so people can judge the icons as the programs will show them.
#include "ResourceChecks.h"

#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct SheetPicture
{
    QString path;
    QVector<QImage> images;  // an icon file holds several
};

// Small pictures share a grid; a 16-pixel icon is shown twice as big beside itself.
constexpr int kSmallSide = 32;
constexpr int kGridColumns = 8;
constexpr int kCellWidth = 184;

// Every picture of the tree kept in `folder`, loaded from its resource path, sorted by path.
QVector<SheetPicture> picturesOfTree(const QString& folder)
{
    QVector<SheetPicture> pictures;
    for (const QString& path : ResourceChecks::resourcePathsIn(folder)) {
        QImageReader reader(path);
        if (!reader.canRead())
            continue;  // style sheets, XML, the sound
        SheetPicture picture{path, {}};
        const int count = qMax(1, reader.imageCount());
        for (int i = 0; i < count; ++i) {
            reader.jumpToImage(i);
            picture.images << reader.read();
        }
        pictures << picture;
    }
    return pictures;
}

bool isSmall(const SheetPicture& picture)
{
    for (const QImage& image : picture.images) {
        if (image.width() > kSmallSide || image.height() > kSmallSide)
            return false;
    }
    return true;
}

QLabel* pixmapLabel(const QImage& image)
{
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(image));
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

// One picture (each image of an icon file) over its path, the folder on the first line.
QWidget* cell(const SheetPicture& picture)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (const QImage& image : picture.images) {
        row->addWidget(pixmapLabel(image));
        if (image.width() <= 16)
            row->addWidget(pixmapLabel(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    row->addStretch();
    layout->addLayout(row);
    const int slash = picture.path.lastIndexOf(QLatin1Char('/'));
    auto* name = new QLabel(picture.path.left(slash + 1) + QLatin1Char('\n') + picture.path.mid(slash + 1));
    name->setTextFormat(Qt::PlainText);
    name->setFont(GuiTest::fixedFont(10));
    layout->addWidget(name);
    return widget;
}

QGroupBox* grid(const QString& title, const QVector<SheetPicture>& pictures, int columns)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QGridLayout(box);
    layout->setSpacing(2);
    int index = 0;
    for (const SheetPicture& picture : pictures) {
        QWidget* widget = cell(picture);
        widget->setFixedWidth(kCellWidth);
        layout->addWidget(widget, index / columns, index % columns, Qt::AlignTop);
        ++index;
    }
    return box;
}

QGroupBox* row(const QString& title, const QVector<SheetPicture>& pictures)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QHBoxLayout(box);
    for (const SheetPicture& picture : pictures)
        layout->addWidget(cell(picture), 0, Qt::AlignBottom);
    return box;
}

} // namespace

class tst_ResourceContactSheet : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureOnOneSheet();
};

void tst_ResourceContactSheet::everyPictureOnOneSheet()
{
    GuiTest::useFixedFont(12);
    const QVector<SheetPicture> client = picturesOfTree(QStringLiteral(TORVEX_CLIENT_TREE));
    const QVector<SheetPicture> kitwrangler = picturesOfTree(QStringLiteral(TORVEX_KITWRANGLER_TREE));
    QVERIFY(!client.isEmpty());
    QVERIFY(!kitwrangler.isEmpty());
    QVector<SheetPicture> clientIcons;
    QVector<SheetPicture> clientPictures;
    for (const SheetPicture& picture : client) {
        for (const QImage& image : picture.images)
            QVERIFY2(!image.isNull(), qPrintable(picture.path));
        (isSmall(picture) ? clientIcons : clientPictures) << picture;
    }

    QWidget sheet;
    sheet.setWindowTitle(QStringLiteral("Resource pictures"));
    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(grid(QStringLiteral("TorvexClient: icons"), clientIcons, kGridColumns));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(row(QStringLiteral("TorvexClient: pictures"), clientPictures));
    bottom->addWidget(grid(QStringLiteral("Kitwrangler"), kitwrangler, 2), 0, Qt::AlignTop);
    bottom->addStretch();
    layout->addLayout(bottom);
    sheet.setStyleSheet(QStringLiteral("QWidget { background: white; }"));

    GUITEST_SCREENSHOT(&sheet, QStringLiteral("contact-sheet"));
}

QTEST_MAIN(tst_ResourceContactSheet)
#include "tst_ResourceContactSheet.moc"
