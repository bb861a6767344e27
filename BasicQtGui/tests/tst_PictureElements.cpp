// The picture and the progress bar: scaling and centring, the shadow frame, cells and percentages.
#include "CardTestSupport.h"

#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "BasicQtGui/Cards/ViewProgressBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// A colour nothing else paints, so the filled cells can be counted.
const QColor kCellColour(10, 200, 30);

// One solid colour stays the same when scaled, so the drawn area can be counted by exact colour.
QPixmap redPicture(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::red);
    return picture;
}

// The largest difference of a colour channel between two pictures of the same size.
int largestDifference(const QImage& one, const QImage& other)
{
    // The loops run over the size of the first picture, so the second must be at least as large.
    // The result is the worst single channel, not a sum: (10, 20, 30) against (12, 20, 25) gives
    // 5.
    int largest = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    return largest;
}

} // namespace

class tst_PictureElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GuiTest::useFixedFont();
        QPalette palette = QGuiApplication::palette();
        // The bar fills its cells with the palette's highlight colour. Setting it before any test
        // runs makes kCellColour the colour that the progress tests count.
        palette.setBrush(QPalette::Active, QPalette::Highlight, kCellColour);
        QGuiApplication::setPalette(palette);
    }

    // ViewPixmap

    void pictureIsScaledDownAndCentred_data()
    {
        QTest::addColumn<QSize>("picture");
        // The expected rectangle is in the coordinates of the painted image, not relative to the
        // element.
        QTest::addColumn<QRect>("drawn");
        // The element is 100 x 80 at (10, 20).
        QTest::newRow("small: never enlarged") << QSize(40, 20) << QRect(40, 50, 40, 20);
        // Halved to 100 x 20 to fit the width, then centred in the height: 20 + (80 - 20) / 2 =
        // 50.
        QTest::newRow("too wide") << QSize(200, 40) << QRect(10, 50, 100, 20);
        // Halved to 25 x 80 to fit the height. The left edge is 10 + (100 - 25) / 2 = 47.5, which
        // is cut to 47.
        QTest::newRow("too tall") << QSize(50, 160) << QRect(47, 20, 25, 80);
        // Fitting the width gives 100 x 100, still taller than 80, so the height decides: 80 x 80,
        // starting at 10 + (100 - 80) / 2 = 20.
        QTest::newRow("too wide, then too tall") << QSize(200, 200) << QRect(20, 20, 80, 80);
        QTest::newRow("exact") << QSize(100, 80) << QRect(10, 20, 100, 80);
    }
    void pictureIsScaledDownAndCentred()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        ViewPixmap element(nullptr);
        element.setPosition(10, 20);
        element.setSize(100, 80);
        element.setPixmap(redPicture(picture.width(), picture.height()));
        QCOMPARE(element.pictureRect(), drawn);
        const QImage image = CardTest::paintInto(element, 130, 110);
        // The count over the whole image and the count inside the expected rectangle must both
        // equal its area. Together they show that the rectangle has no gaps and that no red lies
        // outside it.
        QCOMPARE(CardTest::countPixels(image, Qt::red), drawn.width() * drawn.height());
        QCOMPARE(CardTest::countPixels(image, Qt::red, drawn), drawn.width() * drawn.height());
    }

    // The shadow: the picture moves one pixel up and left inside a dark frame, and a grey outline
    // lies under its lower right.
    void shadow()
    {
        ViewPixmap element(nullptr);
        element.setPosition(10, 10);
        element.setSize(40, 40);
        element.setPixmap(redPicture(40, 40));
        QVERIFY(element.testContent());
        const QImage plain = CardTest::paintInto(element, 60, 60);
        // Without a shadow the picture covers 10 to 49 in both directions, so (49, 49) is its last
        // pixel and (9, 9) is still background.
        QCOMPARE(plain.pixelColor(49, 49), QColor(Qt::red));
        QCOMPARE(plain.pixelColor(9, 9), QColor(Qt::white));

        element.setShadow(true);
        const QImage shadowed = CardTest::paintInto(element, 60, 60);
        // The frame of the moved picture is darker than the picture.
        QVERIFY(shadowed.pixelColor(9, 20).red() < 200);
        // Column 9 and row 9 were white before. They are reached now because the picture has moved
        // by one pixel.
        QVERIFY(shadowed.pixelColor(20, 9).red() < 200);
        // The outline below and right of the moved picture.
        const QColor under = shadowed.pixelColor(30, 50);
        // Equal red and green stand for grey. White has them equal too, so it is excluded
        // separately.
        QVERIFY(under != QColor(Qt::white) && under.red() == under.green());
        QCOMPARE(shadowed.pixelColor(30, 30), QColor(Qt::red));
    }

    // Shadowed and scaled pictures and rounded buttons are composed once and then blitted; the
    // picture is the one painting directly gives (the cache keeps nothing at a limit of 0).
    void composedLayersMatchDirectPainting()
    {
        // At 30 x 50 the picture is too tall for the 40 x 40 element and shrinks to 24 x 40, so
        // scaling and shadow are both part of the comparison.
        QPixmap picture(30, 50);
        picture.fill(QColor(40, 160, 90));
        ViewPixmap pixmap(nullptr);
        pixmap.setPosition(7, 5);
        pixmap.setSize(40, 40);
        pixmap.setPixmap(picture);
        pixmap.setShadow(true);
        ViewButton button(nullptr);
        button.setType(ViewButton::RoundedGradient);
        button.setPosition(60, 20);
        button.setSize(75, 15);
        // The point lies inside the button, which spans x 60 to 134 and y 20 to 34, so the button
        // is painted in its hovered state.
        QMouseEvent over = CardTest::mouseEvent(QEvent::MouseMove, QPointF(70, 25));
        button.updateHover(&over);

        // Both elements are painted over a tinted background rather than white, so that a wrongly
        // blended translucent edge shows up as a difference.
        const auto paintBoth = [&] {
            QImage image = CardTest::whiteImage(150, 60);
            image.fill(QColor(234, 239, 246));
            QPainter painter(&image);
            pixmap.paint(&painter);
            button.paint(&painter);
            return image;
        };
        // Starting from an empty cache, the first call has to compose the layers and the second
        // can take them from the cache.
        QPixmapCache::clear();
        const QImage composed = paintBoth();
        const QImage again = paintBoth();
        // The cache is shared by the whole process. Its limit is put back before the checks,
        // because a failing check leaves the function at once and later tests would run with a
        // limit of 0.
        const int defaultLimit = QPixmapCache::cacheLimit();
        QPixmapCache::clear();
        QPixmapCache::setCacheLimit(0);
        const QImage direct = paintBoth();
        QPixmapCache::setCacheLimit(defaultLimit);

        // Reusing a layer must give identical pixels, while painting directly may differ by up to
        // 2 of 255 in a channel, as blending through an extra layer rounds differently.
        QCOMPARE(again, composed);
        QVERIFY(largestDifference(composed, direct) <= 2);
        QVERIFY(composed != CardTest::whiteImage(150, 60));
    }

    void noPictureNoAreaNothingDrawn()
    {
        ViewPixmap element(nullptr);
        element.setSize(40, 40);
        QVERIFY(!element.testContent());
        QCOMPARE(CardTest::inkPixels(CardTest::paintInto(element, 50, 50), QRect(0, 0, 50, 50)), 0);
        element.setPixmap(redPicture(10, 10));
        element.setSize(0, 40);
        // An element without width gives a null rectangle even though it has a picture.
        QVERIFY(element.pictureRect().isNull());
        QCOMPARE(CardTest::inkPixels(CardTest::paintInto(element, 50, 50), QRect(0, 0, 50, 50)), 0);
        // The size is restored after hiding, so that being invisible is the only reason left for
        // drawing nothing.
        element.setVisible(false);
        element.setSize(40, 40);
        QCOMPARE(CardTest::inkPixels(CardTest::paintInto(element, 50, 50), QRect(0, 0, 50, 50)), 0);
    }

    // ViewProgressBar

    void progress_data()
    {
        // Chooses between the two value() overloads: a float is a fraction of 1, an int a
        // percentage.
        QTest::addColumn<bool>("asFraction");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("filledCells");
        QTest::addColumn<bool>("textDrawn");
        // 120 pixels wide: (120 - 20) / 10 = 10 cells.
        QTest::newRow("percent 45") << false << 45.0 << "45%" << 4 << true;
        QTest::newRow("percent 100") << false << 100.0 << "100%" << 10 << true;
        // A percentage outside 0 to 100 is kept in text() as given, but neither cells nor text are
        // painted.
        QTest::newRow("percent 150: frame only") << false << 150.0 << "150%" << 0 << false;
        QTest::newRow("percent -5: frame only") << false << -5.0 << "-5%" << 0 << false;
        // Fractions are clamped to 0 to 1 first, so unlike percentages they never reach the
        // frame-only state.
        QTest::newRow("fraction 1.7 clamped") << true << 1.7 << "100%" << 10 << true;
        // Both steps round down: 37.5 becomes 37%, and 37% of 10 cells is 3.
        QTest::newRow("fraction 0.375") << true << 0.375 << "37%" << 3 << true;
        QTest::newRow("fraction below 0") << true << -0.3 << "0%" << 0 << true;
    }
    void progress()
    {
        QFETCH(bool, asFraction);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(int, filledCells);
        QFETCH(bool, textDrawn);
        ViewProgressBar bar(nullptr);
        bar.setPosition(5, 5);
        // The casts select the overload; a plain double would be ambiguous between float and int.
        if (asFraction)
            bar.value(float(value));
        else
            bar.value(int(value));
        QCOMPARE(bar.text(), text);
        QCOMPARE(bar.cellCount(), 10);
        const QImage image = CardTest::paintInto(bar, 200, 40);
        // Each cell is 8 pixels wide and height - 3 = 17 pixels high.
        QCOMPARE(CardTest::countPixels(image, kCellColour), filledCells * 8 * 17);
        // The frame is there in every case.
        QCOMPARE(image.pixelColor(5, 15), QColor(Qt::black));
        // The strip starts at x = 5 + 100 + 4 = 109, just right of the ten cells of 10 pixels
        // each. The frame has to end before it, or the frame-only rows would find ink here.
        QCOMPARE(CardTest::inkPixels(image, QRect(5 + 10 * 10 + 4, 0, 90, 40)) > 0, textDrawn);
    }

    void newBarShowsZero()
    {
        ViewProgressBar bar(nullptr);
        QCOMPARE(bar.text(), QStringLiteral("0%"));
        QCOMPARE(bar.fraction(), 0.0f);
        // The progress test relies on this default size for its 10 cells and their height of 17.
        QCOMPARE(bar.size(), QSize(120, 20));
    }

    // A bar narrower than 20 pixels has no cells rather than a negative count.
    void narrowBarHasNoCells_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("cells");
        QTest::newRow("5") << 5.0f << 0;
        QTest::newRow("19") << 19.0f << 0;
        QTest::newRow("30") << 30.0f << 1;
        // (39.9 - 20) / 10 is 1.99, and a partly fitting cell is not counted.
        QTest::newRow("39.9") << 39.9f << 1;
    }
    void narrowBarHasNoCells()
    {
        QFETCH(float, width);
        QFETCH(int, cells);
        ViewProgressBar bar(nullptr);
        bar.setSize(width, 20);
        // At 100% every cell is filled, so the painted pixels confirm cellCount().
        bar.value(100);
        QCOMPARE(bar.cellCount(), cells);
        QCOMPARE(CardTest::countPixels(CardTest::paintInto(bar, 200, 40), kCellColour), cells * 8 * 17);
    }
};

QTEST_MAIN(tst_PictureElements)
#include "tst_PictureElements.moc"
