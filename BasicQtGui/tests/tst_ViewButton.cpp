// The elements' hit test and the painted button: clicks, the pressed look, hover, the host's
// cursor over links, tool tips and the four painting styles.
#include "CardTestSupport.h"

#include "BasicQtGui/Cards/ViewButton.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

using CardTest::mouseEvent;

namespace {

// A button at (10, 20), 30 x 10 pixels.
std::unique_ptr<ViewButton> button(QWidget* host = nullptr, int type = ViewButton::FramedText)
{
    // A test that passes a host declares it before its buttons, so they are destroyed while the
    // host still exists.
    auto made = std::make_unique<ViewButton>(host);
    made->setType(type);
    made->setPosition(10, 20);
    made->setSize(30, 10);
    return made;
}

void press(ViewButton& target, QPointF point)
{
    QMouseEvent event = mouseEvent(QEvent::MouseButtonPress, point);
    target.mousePress(&event);
}

void release(ViewButton& target, QPointF point)
{
    QMouseEvent event = mouseEvent(QEvent::MouseButtonRelease, point);
    target.mouseRelease(&event);
}

void move(ViewButton& target, QPointF point)
{
    QMouseEvent event = mouseEvent(QEvent::MouseMove, point);
    target.mouseMove(&event);
}

// Calls updateHover directly, without mouseMove, and hands back its answer: whether the hover
// state changed.
bool hover(ViewButton& target, QPointF point)
{
    QMouseEvent event = mouseEvent(QEvent::MouseMove, point);
    return target.updateHover(&event);
}

QImage painted(ViewButton& target)
{
    // The image is larger than the button on all sides, so paint outside its rectangle can be seen
    // too.
    QImage image = CardTest::whiteImage(60, 40);
    QPainter painter(&image);
    painter.setFont(CardTest::crispFont(12));
    target.paint(&painter);
    return image;
}

} // namespace

// The tests build their own buttons, so no press or hover carries over from one to the next. The
// helpers above pass events straight to the button with no window involved. The host widget
// matters only for the cursor test.
class tst_ViewButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        // The hit test leaves out all four edges: x = 10 and x = 40 miss while 11 to 39 hit, and
        // likewise only y from 21 to 29 hits.
        QTest::newRow("left edge") << QPoint(10, 25) << false;
        QTest::newRow("just right of the left edge") << QPoint(11, 25) << true;
        QTest::newRow("top edge") << QPoint(25, 20) << false;
        QTest::newRow("just below the top edge") << QPoint(25, 21) << true;
        QTest::newRow("right edge") << QPoint(40, 25) << false;
        QTest::newRow("last column") << QPoint(39, 25) << true;
        QTest::newRow("bottom edge") << QPoint(25, 30) << false;
        QTest::newRow("last row") << QPoint(25, 29) << true;
        QTest::newRow("far away") << QPoint(-5, -5) << false;
    }
    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        QCOMPARE(button()->contains(point), inside);
    }

    // Mouse positions are truncated to whole pixels before the test.
    void eventPositionsAreTruncated()
    {
        auto target = button();
        // 10.9 becomes 10, the left edge, which is outside; rounding would give 11 and arm the
        // press. 11.2 becomes 11 and hits.
        press(*target, QPointF(10.9, 25.5));
        QVERIFY(!target->isPressArmed());
        press(*target, QPointF(11.2, 25.5));
        QVERIFY(target->isPressArmed());
    }

    void clicks_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QPointF>("pressAt");
        QTest::addColumn<QPointF>("releaseAt");
        QTest::addColumn<int>("clicks");
        const QPointF inside(20, 25);
        // A click needs both the press and the release inside; x = 50 is beyond the right edge at
        // 40.
        const QPointF outside(50, 25);
        QTest::newRow("press and release inside") << true << true << inside << inside << 1;
        QTest::newRow("release outside") << true << true << inside << outside << 0;
        QTest::newRow("press outside") << true << true << outside << inside << 0;
        QTest::newRow("disabled") << false << true << inside << inside << 0;
        QTest::newRow("hidden") << true << false << inside << inside << 0;
    }
    void clicks()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(QPointF, pressAt);
        QFETCH(QPointF, releaseAt);
        QFETCH(int, clicks);
        auto target = button();
        target->setEnabled(enabled);
        target->setVisible(visible);
        QSignalSpy clicked(target.get(), &ViewButton::click);
        // Hovering first gives the release a state to clear, which the last check of this test
        // looks at.
        hover(*target, pressAt);
        press(*target, pressAt);
        release(*target, releaseAt);
        QCOMPARE(clicked.count(), clicks);
        // Every release leaves the button idle.
        QVERIFY(!target->showsPressed());
        QVERIFY(!target->isPressArmed());
        QVERIFY(!target->isHovered());
    }

    void pressShowsPressedLook()
    {
        auto target = button();
        press(*target, QPointF(20, 25));
        // The look and the armed press are two states. They start together here, but the next test
        // shows them apart.
        QVERIFY(target->showsPressed());
        QVERIFY(target->isPressArmed());
    }

    // Leaving while pressed clears the look but keeps the press; coming back shows it again and a
    // release there still clicks.
    void leavingWhilePressed()
    {
        auto target = button();
        QSignalSpy clicked(target.get(), &ViewButton::click);
        QVERIFY(hover(*target, QPointF(20, 25)));
        press(*target, QPointF(20, 25));

        // The answer is true because the hover ended. The press stays armed, and only this lets
        // the return below bring the pressed look back and end in a click.
        QVERIFY(hover(*target, QPointF(50, 25)));
        QVERIFY(!target->showsPressed());
        QVERIFY(target->isPressArmed());
        QVERIFY(!target->isHovered());

        QVERIFY(hover(*target, QPointF(21, 26)));
        QVERIFY(target->showsPressed());
        release(*target, QPointF(21, 26));
        QCOMPARE(clicked.count(), 1);
    }

    void hoverReportsOnlyChanges()
    {
        auto target = button();
        QVERIFY(hover(*target, QPointF(20, 25)));
        // The second move stays inside, so nothing changed and the answer is false. The same holds
        // for the second move outside.
        QVERIFY(!hover(*target, QPointF(22, 25)));
        QVERIFY(target->isHovered());
        QVERIFY(hover(*target, QPointF(0, 0)));
        QVERIFY(!hover(*target, QPointF(1, 0)));
        QVERIFY(!target->isHovered());
    }

    // A move over any enabled link of the host gives the host the pointing hand, whichever link
    // receives the move; elsewhere the arrow.
    void linkCursor()
    {
        QWidget host;
        auto first = button(&host, ViewButton::Link);
        auto second = button(&host, ViewButton::Link);
        // The four buttons stand 90 or 100 pixels apart, so each x below meets one of them at
        // most: 110 the second link, 210 the disabled one, 310 the framed one.
        second->setPosition(100, 20);
        auto disabled = button(&host, ViewButton::Link);
        disabled->setPosition(200, 20);
        disabled->setEnabled(false);
        auto framed = button(&host, ViewButton::FramedText);
        framed->setPosition(300, 20);

        move(*first, QPointF(20, 25));
        QCOMPARE(host.cursor().shape(), Qt::PointingHandCursor);
        move(*first, QPointF(50, 25));
        QCOMPARE(host.cursor().shape(), Qt::ArrowCursor);
        // The point lies in the second link although the first gets the move, so the first has to
        // ask the other links of its host as well.
        move(*first, QPointF(110, 25));
        QCOMPARE(host.cursor().shape(), Qt::PointingHandCursor);
        move(*first, QPointF(210, 25));
        QCOMPARE(host.cursor().shape(), Qt::ArrowCursor);
        move(*first, QPointF(310, 25));
        QCOMPARE(host.cursor().shape(), Qt::ArrowCursor);

        // A button that is not a link leaves the cursor alone.
        host.setCursor(Qt::WaitCursor);
        // This point is also inside the first link, but the framed button receives the move, and
        // that one does not touch the cursor.
        move(*framed, QPointF(20, 25));
        QCOMPARE(host.cursor().shape(), Qt::WaitCursor);

        // A destroyed link is no longer asked.
        second.reset();
        move(*first, QPointF(110, 25));
        QCOMPARE(host.cursor().shape(), Qt::ArrowCursor);
    }

    void toolTips()
    {
        auto target = button();
        target->setToolTipText(QStringLiteral("Route the job"));
        QSignalSpy texts(target.get(), &ViewWidgetBase::toolTipStr);
        target->toolTip(20, 25);
        target->toolTip(50, 25);
        move(*target, QPointF(20, 25));
        move(*target, QPointF(50, 25));
        // The four calls give two signals, the first with the text and the second empty. Only the
        // total is counted, so an added signal from any of them breaks the test.
        QCOMPARE(texts.count(), 2);
        QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral("Route the job"));
        QCOMPARE(texts.at(1).at(0).toString(), QString());
    }

    // Without a tool-tip text, a caption painted shortened is told whole; a hidden button tells
    // nothing.
    void shortenedCaptionIsTheToolTip()
    {
        auto target = button(nullptr, ViewButton::RoundedGradient);
        const QString caption = QStringLiteral("Send to the long route");
        target->setText(caption);
        QSignalSpy texts(target.get(), &ViewWidgetBase::toolTipStr);
        target->toolTip(20, 25);
        // Only painting finds out that the caption does not fit. The tip asked for before it is
        // empty, the one after it is the whole caption, and the hidden button adds no third
        // signal.
        painted(*target);
        target->toolTip(20, 25);
        target->setVisible(false);
        target->toolTip(20, 25);
        QCOMPARE(texts.count(), 2);
        QCOMPARE(texts.at(0).at(0).toString(), QString());
        QCOMPARE(texts.at(1).at(0).toString(), caption);
    }

    // Only a link takes the size of its caption.
    void captionSize()
    {
        const QString caption = QStringLiteral("More Actions");
        const QFontMetrics metrics(QApplication::font());
        auto link = button(nullptr, ViewButton::Link);
        link->setText(caption);
        // The link's size is there without painting, measured in the application font.
        QCOMPARE(link->size(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
        QCOMPARE(link->text(), caption);

        auto rounded = button(nullptr, ViewButton::RoundedGradient);
        rounded->setText(caption);
        QCOMPARE(rounded->size(), QSize(30, 10));
        QCOMPARE(rounded->text(), caption);
    }

    void framedStyle()
    {
        auto target = button();
        const QImage idle = painted(*target);
        // Row 25 is halfway down the button, so it crosses the left side of the frame and not its
        // corners. Idle, the frame stands at x = 10; pressed, it reaches x = 9.
        QCOMPARE(idle.pixelColor(10, 25), QColor(Qt::black));
        QCOMPARE(idle.pixelColor(9, 25), QColor(Qt::white));

        press(*target, QPointF(20, 25));
        const QImage pressed = painted(*target);
        QCOMPARE(pressed.pixelColor(9, 25), QColor(Qt::black));

        // The button is still pressed here, and even so no frame is drawn once it is turned off.
        target->setFramed(false);
        QCOMPARE(painted(*target).pixelColor(10, 25), QColor(Qt::white));
    }

    // The rounded button lights up under the mouse: a paler gradient on the rectangle one pixel
    // larger.
    void roundedStyleLightsUp()
    {
        auto target = button(nullptr, ViewButton::RoundedGradient);
        target->setSize(40, 16);
        const QImage idle = painted(*target);
        hover(*target, QPointF(30, 28));
        const QImage lit = painted(*target);
        QVERIFY(idle != lit);
        // Row 18 is above the button's top edge at 20. It stays blank while idle and gets ink only
        // from the lit look.
        QCOMPARE(CardTest::inkPixels(idle, QRect(20, 18, 20, 1)), 0);
        QVERIFY(CardTest::inkPixels(lit, QRect(20, 18, 20, 1)) > 0);
    }

    void linkColours()
    {
        auto target = button(nullptr, ViewButton::Link);
        target->setText(QStringLiteral("View"));
        const QImage enabled = painted(*target);
        // Counts the exact colour, so one full pixel of it in the caption is enough. Once
        // disabled, the link must have none of it left and show the grey instead.
        QVERIFY(CardTest::countPixels(enabled, QColor(75, 140, 230)) > 0);
        target->setEnabled(false);
        const QImage disabled = painted(*target);
        QCOMPARE(CardTest::countPixels(disabled, QColor(75, 140, 230)), 0);
        QVERIFY(CardTest::countPixels(disabled, QColor(200, 200, 200)) > 0);
    }

    void pictureStyle()
    {
        // The picture is declared before the button that gets its address, so it outlives the
        // button.
        QPixmap picture(4, 4);
        picture.fill(Qt::red);
        auto target = button(nullptr, ViewButton::Picture);
        target->setPixmap(&picture);
        const QImage image = painted(*target);
        // The picture of 4 by 4 pixels is stretched over the whole button, 30 * 10 = 300 red
        // pixels.
        QCOMPARE(CardTest::countPixels(image, Qt::red), 30 * 10);
    }

    void nothingPaintedWhenHiddenOrEmpty()
    {
        auto target = button();
        target->setText(QStringLiteral("Go"));
        target->setVisible(false);
        // All 60 * 40 = 2400 pixels still white means that not even a frame or a part of the
        // caption was drawn.
        QCOMPARE(CardTest::countPixels(painted(*target), Qt::white), 60 * 40);
        target->setVisible(true);
        target->setSize(0, 10);
        QCOMPARE(CardTest::countPixels(painted(*target), Qt::white), 60 * 40);
        // A null painter must be put up with; getting past this call is the check.
        target->paint(nullptr);
    }
};

QTEST_MAIN(tst_ViewButton)
#include "tst_ViewButton.moc"
