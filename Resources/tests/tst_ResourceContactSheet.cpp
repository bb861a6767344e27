// Contact sheets of every picture in both resource trees, each with its resource path, grabbed
// from the X server so people can judge the icons as the programs will show them; as many sheets
// as the smallest screen the programs are made for asks.
#include "ResourceChecks.h"

#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/LayoutCheck.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

struct SheetPicture
{
    QString path;
    QVector<QImage> images;  // an icon file holds several
};

// Small pictures share cells of one width; a 16-pixel icon is shown twice as big beside itself.
constexpr int kSmallSide = 32;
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

// One sheet: a window holding a titled box whose rows of cells follow.
struct Sheet
{
    QWidget* window = nullptr;
    QGroupBox* box = nullptr;
    QVBoxLayout* rows = nullptr;
};

Sheet newSheet(const QString& title)
{
    Sheet sheet;
    sheet.window = new QWidget;
    sheet.window->setWindowTitle(QStringLiteral("Resource pictures"));
    sheet.window->setStyleSheet(QStringLiteral("QWidget { background: white; }"));
    sheet.box = new QGroupBox(title);
    sheet.rows = new QVBoxLayout(sheet.box);
    sheet.rows->setSpacing(2);
    auto* layout = new QVBoxLayout(sheet.window);
    layout->addWidget(sheet.box);
    layout->addStretch();
    return sheet;
}

// The pictures on as many sheets as the screen asks for, each whole on it with its frame: cells of `cellWidth` (their own width when 0) left to right in rows,
// a new row where a row is full, a new sheet where the screen has no room for another row.
QList<QWidget*> sheetsOf(const QString& title, const QVector<SheetPicture>& pictures, int cellWidth)
{
    QList<QWidget*> sheets;
    Sheet sheet = newSheet(title);
    const QSize room = GuiTest::roomOnScreen(sheet.window);
    const auto fits = [&room](const Sheet& on) {
        // The sizes as laid out now, not as the layouts last worked them out.
        const auto layouts = on.window->findChildren<QLayout*>();
        for (QLayout* layout : layouts)
            layout->invalidate();
        on.box->updateGeometry();
        const QSize wanted = on.window->sizeHint();
        return wanted.width() <= room.width() && wanted.height() <= room.height();
    };
    auto* row = new QHBoxLayout;
    sheet.rows->addLayout(row);
    for (const SheetPicture& picture : pictures) {
        QWidget* widget = cell(picture);
        if (cellWidth > 0)
            widget->setFixedWidth(cellWidth);
        row->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignBottom);
        if (fits(sheet))
            continue;
        // A full row: the cell starts the next one, on this sheet or a new one.
        row->removeWidget(widget);
        row->addStretch();
        row = new QHBoxLayout;
        row->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignBottom);
        sheet.rows->addLayout(row);
        if (fits(sheet))
            continue;
        sheet.rows->removeItem(row);
        sheets << sheet.window;
        sheet = newSheet(QStringLiteral("%1 (continued)").arg(title));
        sheet.rows->addLayout(row);
    }
    row->addStretch();
    sheets << sheet.window;
    return sheets;
}

} // namespace

class tst_ResourceContactSheet : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureOnSheetsThatFitTheScreen();
};

void tst_ResourceContactSheet::everyPictureOnSheetsThatFitTheScreen()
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

    const QList<QWidget*> sheets = sheetsOf(QStringLiteral("TorvexClient: icons"), clientIcons, kCellWidth)
        + sheetsOf(QStringLiteral("TorvexClient: pictures"), clientPictures, 0)
        + sheetsOf(QStringLiteral("Kitwrangler"), kitwrangler, kCellWidth);
    for (int i = 0; i < sheets.size(); ++i) {
        const std::unique_ptr<QWidget> sheet(sheets.at(i));
        GUITEST_SCREENSHOT(sheet.get(), QStringLiteral("contact-sheet-%1").arg(i + 1));
    }
}

QTEST_MAIN(tst_ResourceContactSheet)
#include "tst_ResourceContactSheet.moc"
