// A list of sample job cards as a user meets them in the jobs pane, on a virtual X server: wide
// cards with their columns beside the picture and narrow ones whose columns continue at the top,
// a hovered and a pressed button, every button style, progress values and highlighted terms.
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/tests/CardSamples/CardListView.h"
#include "BasicQtGui/tests/CardSamples/SampleCardDelegate.h"
#include "BasicQtGui/tests/CardSamples/SampleJobCard.h"
#include "BasicQtGui/tests/CardSamples/SampleJobModel.h"

#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Small cards in the wide list, large ones in the narrow list (the jobs pane's two card sizes).
constexpr int kSmallRow = 72;
constexpr int kLargeRow = 136;

void sendMouse(CardListView& view, QEvent::Type type, const QPointF& point)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

QPointF centre(const ViewWidgetBase* element)
{
    return QPointF(element->x() + element->width() / 2, element->y() + element->height() / 2);
}

} // namespace

class tst_CardListScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void cardList();
};

void tst_CardListScreenshot::cardList()
{
    GuiTest::useFixedFont();
    SampleJobModel model(40);
    const QStringList searchTerms {QStringLiteral("brochure"), QStringLiteral("PRINT")};

    QWidget window;
    window.setWindowTitle(QStringLiteral("Cards"));
    // The wide list over the narrow one, so that both fit the smallest screen the programs are made for.
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* wide = new CardListView(&window);
    auto* narrow = new CardListView(&window);
    for (CardListView* view : {wide, narrow}) {
        auto* delegate = new SampleCardDelegate(
            &model, view, SampleCardDelegate::Layout::ModelFastPath, view == wide ? kSmallRow : kLargeRow, view);
        delegate->setSearchTerms(searchTerms);
        view->setCardDelegate(delegate);
        view->setModel(&model);
        layout->addWidget(view, 0, Qt::AlignLeft);
    }
    auto* wideDelegate = static_cast<SampleCardDelegate*>(wide->itemDelegate());
    wideDelegate->setTopButtonType(2, ViewButton::FramedText);
    wideDelegate->setTopButtonType(3, ViewButton::Link);
    wideDelegate->setTopButtonType(4, ViewButton::Picture);
    // Both side by side on the smallest screen the programs are made for.
    wide->setFixedSize(800, 3 * kSmallRow + 4);
    narrow->setFixedSize(420, 2 * kLargeRow + 4);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    // Hover the second card's top button and press the first card's bottom button.
    SampleJobCard* hovered = wideDelegate->existingCard(1);
    SampleJobCard* pressed = wideDelegate->existingCard(0);
    QVERIFY(hovered && pressed);
    sendMouse(*wide, QEvent::MouseMove, centre(hovered->topButton()));
    QVERIFY(hovered->topButton()->isHovered());
    sendMouse(*wide, QEvent::MouseButtonPress, centre(pressed->bottomButton()));
    QVERIFY(pressed->bottomButton()->showsPressed());

    // Wide cards show their columns beside the picture; narrow ones move them to the top.
    QVERIFY(pressed->values()->isVisible());
    SampleJobCard* narrowCard = static_cast<SampleCardDelegate*>(narrow->itemDelegate())->existingCard(0);
    QVERIFY(narrowCard);
    QVERIFY(!narrowCard->values()->visibleFlag());
    QVERIFY(!narrowCard->labels()->visibleFlag());
    QVERIFY(narrowCard->values()->partner()->visibleFlag());
    QVERIFY(narrowCard->labels()->partner()->visibleFlag());

    GUITEST_SCREENSHOT(&window, QStringLiteral("cards"));
    sendMouse(*wide, QEvent::MouseButtonRelease, QPointF(1, 1));
}

QTEST_MAIN(tst_CardListScreenshot)
#include "tst_CardListScreenshot.moc"
