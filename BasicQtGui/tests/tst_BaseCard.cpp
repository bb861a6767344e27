// The base card: anchors and limits, visibility partners, stretching and filling, the layout passes
// and the model fast path.
#include "BasicQtGui/Cards/BaseCard.h"
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "BasicQtGui/Cards/ViewProgressBar.h"

#include "BasicQtGui/tests/CardSamples/SampleJobCard.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QPainter>
#include <QTest>

#include <functional>

namespace {

// A card whose layout a test supplies.
class TestCard : public BaseCard
{
public:
    using Layout = std::function<void(TestCard&)>;

    // Without a layout the card only counts layoutElements calls, and the test states its anchors
    // directly on the card.
    explicit TestCard(Layout layout = Layout())
        : m_layout(std::move(layout))
    {
    }

    void layoutElements(const QRect&) override
    {
        // m_placed is neither checked nor set, so the supplied layout runs at every call. A layout
        // that adds elements would add them again, so such cards are given their geometry only
        // once.
        ++layoutCalls;
        if (m_layout)
            m_layout(*this);
    }
    // Only recorded; starting from 0, a later value shows that the base class passed a line height
    // on.
    void setFontSize(int lineHeight) override { fontSize = lineHeight; }

    ViewWidgetBase* add(int kind, float width, float height)
    {
        // No host, so nothing is connected. The size is set explicitly to make the expected
        // rectangles independent of each kind's default size.
        ViewWidgetBase* element = createElement(kind, nullptr);
        element->setSize(width, height);
        return element;
    }
    ViewWidgetBase* add(float width = 20, float height = 10) { return add(ButtonElement, width, height); }
    bool placedFlag() const { return m_placed; }

    int layoutCalls = 0;
    int fontSize = 0;

private:
    Layout m_layout;
};

// The card rectangle of the tables: its edges are left 0, right 200, top 0, bottom 100.
const QRect kCard(0, 0, 200, 100);

QRectF rectOf(const ViewWidgetBase* element)
{
    return QRectF(element->x(), element->y(), element->width(), element->height());
}

// Positions are floats: two ways of adding the same offsets may differ in the last bit.
bool sameRect(const QRectF& actual, const QRectF& expected)
{
    // The tolerance of 0.001 absorbs float rounding but is far below the half-pixel steps the
    // anchor table tells apart.
    const auto close = [](qreal a, qreal b) { return qAbs(a - b) < 0.001; };
    return close(actual.x(), expected.x()) && close(actual.y(), expected.y()) && close(actual.width(), expected.width())
        && close(actual.height(), expected.height());
}

QString describe(const QRectF& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// A macro, so that a failing QVERIFY2 reports the line of the test and leaves the test function
// itself. Both arguments appear twice in it, so they must have no side effects.
#define COMPARE_RECT(actual, expected)                                                                     \
    QVERIFY2(sameRect((actual), (expected)),                                                              \
        qPrintable(QStringLiteral("%1, expected %2").arg(describe(actual), describe(expected))))

// One row of the anchor table: the set-up makes the elements (the last one made is looked at) and
// anchors them.
struct AnchorCase
{
    const char* name;
    std::function<void(TestCard&)> setUp;
    QRectF rect;
    bool visible;
};

// Relies on creation order: a set-up that needs helper elements has to make them before the one
// under test.
ViewWidgetBase* last(TestCard& card)
{
    return card.element(card.elementCount() - 1);
}

// Both axes are needed, because an element anchored on only one of them stays hidden.
void placeTopLeft(TestCard& card, ViewWidgetBase* element, float left, float top)
{
    card.anchor(element, BaseCard::LeftSide, left, nullptr);
    card.anchor(element, BaseCard::TopSide, top, nullptr);
}

const std::vector<AnchorCase>& anchorCases()
{
    // Built once, so the indexes handed out by anchors_data stay valid in anchors. An offset of
    // 0.5 is a fraction (0.5 x 200 = 100), while 0 and 25 are pixels. The two limits differ: on
    // the right an edge at 203 still shows and 203.5 does not, whereas at the bottom 99 shows and
    // 99.5 does not. A width of 1 is one pixel, not the full width; otherwise the element at 190
    // would overflow.
    static const std::vector<AnchorCase> cases {
        {"0.5 from the left: left edge at the middle",
            [](TestCard& c) { placeTopLeft(c, c.add(), 0.5f, 10); }, QRectF(100, 10, 20, 10), true},
        {"25 from the right: right edge 25 inside",
            [](TestCard& c) {
                // The right edge lands at 200 - 25 = 175, so the left one is at 155.
                auto* e = c.add();
                c.anchor(e, BaseCard::RightSide, 25, nullptr);
                c.anchor(e, BaseCard::TopSide, 10, nullptr);
            },
            QRectF(155, 10, 20, 10), true},
        {"0 from the right: flush with the right edge",
            [](TestCard& c) {
                auto* e = c.add();
                c.anchor(e, BaseCard::RightSide, 0, nullptr);
                c.anchor(e, BaseCard::TopSide, 10, nullptr);
            },
            QRectF(180, 10, 20, 10), true},
        {"right edge 3 past the limit: shown", [](TestCard& c) { placeTopLeft(c, c.add(), 183, 10); },
            QRectF(183, 10, 20, 10), true},
        {"right edge 3.5 past the limit: hidden", [](TestCard& c) { placeTopLeft(c, c.add(), 183.5f, 10); },
            QRectF(183.5, 10, 20, 10), false},
        {"bottom edge 1 above the limit: shown", [](TestCard& c) { placeTopLeft(c, c.add(), 10, 89); },
            QRectF(10, 89, 20, 10), true},
        {"bottom edge 0.5 above the limit: hidden", [](TestCard& c) { placeTopLeft(c, c.add(), 10, 89.5f); },
            QRectF(10, 89.5, 20, 10), false},
        {"anchored only horizontally: hidden",
            [](TestCard& c) { c.anchor(c.add(), BaseCard::LeftSide, 10, nullptr); }, QRectF(10, 0, 20, 10), false},
        {"anchored only vertically: hidden",
            [](TestCard& c) { c.anchor(c.add(), BaseCard::TopSide, 10, nullptr); }, QRectF(0, 10, 20, 10), false},
        {"0.06 from the bottom",
            [](TestCard& c) {
                // The fraction is taken of the height: 0.06 x 100 = 6, so the top is at 100 - 6 -
                // 10 = 84.
                auto* e = c.add();
                c.anchor(e, BaseCard::LeftSide, 10, nullptr);
                c.anchor(e, BaseCard::BottomSide, 0.06f, nullptr);
            },
            QRectF(10, 84, 20, 10), true},
        {"right of another element",
            [](TestCard& c) {
                // The offset counts from the other element's right edge: 10 + 20 + 5 = 35.
                auto* other = c.add();
                placeTopLeft(c, other, 10, 10);
                auto* e = c.add();
                c.anchor(e, BaseCard::LeftSide, 5, other);
                c.anchor(e, BaseCard::TopSide, 10, nullptr);
            },
            QRectF(35, 10, 20, 10), true},
        {"left of another element",
            [](TestCard& c) {
                // The other element starts at 155; ending 5 before it puts the right edge at 150
                // and the left at 130.
                auto* other = c.add();
                c.anchor(other, BaseCard::RightSide, 25, nullptr);
                c.anchor(other, BaseCard::TopSide, 10, nullptr);
                auto* e = c.add();
                c.anchor(e, BaseCard::RightSide, 5, other);
                c.anchor(e, BaseCard::TopSide, 10, nullptr);
            },
            QRectF(130, 10, 20, 10), true},
        {"below another element",
            [](TestCard& c) {
                auto* other = c.add();
                placeTopLeft(c, other, 10, 10);
                auto* e = c.add();
                c.anchor(e, BaseCard::LeftSide, 10, nullptr);
                c.anchor(e, BaseCard::TopSide, 4, other);
            },
            QRectF(10, 24, 20, 10), true},
        {"above another element",
            [](TestCard& c) {
                // The other element's top is at 80, so this one ends at 75 and starts at 65.
                auto* other = c.add();
                c.anchor(other, BaseCard::LeftSide, 10, nullptr);
                c.anchor(other, BaseCard::BottomSide, 10, nullptr);
                auto* e = c.add();
                c.anchor(e, BaseCard::LeftSide, 10, nullptr);
                c.anchor(e, BaseCard::BottomSide, 5, other);
            },
            QRectF(10, 65, 20, 10), true},
        {"limited by another element: 5 past it",
            [](TestCard& c) {
                // The other element's left edge, 155, replaces the card's right edge as the limit.
                // This one ends at 160, more than the 3 pixels that are tolerated.
                auto* other = c.add();
                c.anchor(other, BaseCard::RightSide, 25, nullptr);
                c.anchor(other, BaseCard::TopSide, 10, nullptr);
                auto* e = c.add();
                placeTopLeft(c, e, 140, 30);
                c.limitRightBy(e, other);
            },
            QRectF(140, 30, 20, 10), false},
        {"limited by another element: 2 past it",
            [](TestCard& c) {
                // Ends at 157, within the tolerance of 3 past 155.
                auto* other = c.add();
                c.anchor(other, BaseCard::RightSide, 25, nullptr);
                c.anchor(other, BaseCard::TopSide, 10, nullptr);
                auto* e = c.add();
                placeTopLeft(c, e, 137, 30);
                c.limitRightBy(e, other);
            },
            QRectF(137, 30, 20, 10), true},
        {"limited below by another element: 2 above it",
            [](TestCard& c) {
                // Ends at 48, clear of the limit at 50.
                auto* other = c.add();
                placeTopLeft(c, other, 10, 50);
                auto* e = c.add();
                placeTopLeft(c, e, 40, 38);
                c.limitBottomBy(e, other);
            },
            QRectF(40, 38, 20, 10), true},
        {"limited below by another element: touching it",
            [](TestCard& c) {
                // Ends exactly at 50. The bottom limit has no tolerance beyond the edge, unlike
                // the one on the right, so touching is already too far.
                auto* other = c.add();
                placeTopLeft(c, other, 10, 50);
                auto* e = c.add();
                placeTopLeft(c, e, 40, 40);
                c.limitBottomBy(e, other);
            },
            QRectF(40, 40, 20, 10), false},
        {"a width of 1 counts in pixels", [](TestCard& c) { placeTopLeft(c, c.add(1, 10), 190, 10); },
            QRectF(190, 10, 1, 10), true},
        {"an unknown side does nothing",
            [](TestCard& c) {
                auto* e = c.add();
                placeTopLeft(c, e, 10, 10);
                // The element keeps the anchors it had: neither the 50 nor the missing target
                // changes its place.
                c.anchor(e, 4, 50, nullptr);
            },
            QRectF(10, 10, 20, 10), true},
    };
    return cases;
}

// The job-like sample card with two more kinds of constraint (an overflowing element kept
// visible and a disabled row): the layout model of the fast-path test.
class RichCard : public SampleJobCard
{
public:
    RichCard()
        : SampleJobCard(nullptr)
    {
        // These two rows follow all rows of the sample card, so the sample card's own elements
        // keep their row numbers.
        keptWide = createElement(ButtonElement, nullptr);
        // Wider than the room left in each card size of the fast-path test, so that only the
        // keep-visible setting can show it.
        keptWide->setSize(500, 10);
        disabled = createElement(ButtonElement, nullptr);
        // It is anchored where it would fit, so this switch alone is what hides it.
        setElementVisible(disabled, false);
    }

    void layoutElements(const QRect& rect) override
    {
        // Checked before calling the base layout, because that sets m_placed itself. A check
        // placed after the call would always return, and the two extra elements would never be
        // anchored.
        if (m_placed)
            return;
        SampleJobCard::layoutElements(rect);
        anchor(keptWide, LeftSide, 0.25f, nullptr);
        anchor(keptWide, TopSide, 0.5f, nullptr);
        setKeepVisible(keptWide, true);
        anchor(disabled, LeftSide, 10, nullptr);
        anchor(disabled, TopSide, 10, nullptr);
    }

    ViewWidgetBase* keptWide;
    ViewWidgetBase* disabled;
};

struct Placement
{
    QRectF rect;
    bool visible;
};

// A snapshot by value in row order, so it still holds the old state after the card has been laid
// out again.
QList<Placement> placements(const BaseCard& card)
{
    QList<Placement> result;
    for (int row = 0; row < card.elementCount(); ++row)
        result << Placement {rectOf(card.element(row)), card.element(row)->isVisible()};
    return result;
}

} // namespace

// The tests share no card: each slot builds its own, mostly in the 200 x 100 rectangle kCard. A
// slot ending in _data fills the table for the test of the same name, which Qt Test then runs once
// per row.
class tst_BaseCard : public QObject
{
    Q_OBJECT

private slots:
    void anchors_data()
    {
        QTest::addColumn<int>("index");
        // The column carries only the index; the set-up functions stay in the static table and
        // need no metatype.
        for (size_t i = 0; i < anchorCases().size(); ++i)
            QTest::newRow(anchorCases()[i].name) << int(i);
    }
    void anchors()
    {
        QFETCH(int, index);
        const AnchorCase& test = anchorCases()[size_t(index)];
        TestCard card(test.setUp);
        // The set-up runs inside this call, from layoutElements. Before it the card has no
        // elements, so the one under test can only be fetched afterwards.
        card.setGeometry(kCard, nullptr);
        ViewWidgetBase* element = last(card);
        COMPARE_RECT(rectOf(element), test.rect);
        QCOMPARE(element->isVisible(), test.visible);
    }

    // Anchors are relative to where the card is; fractions to its size.
    void anchorsFollowTheCardRectangle()
    {
        TestCard card([](TestCard& c) {
            auto* e = c.add();
            c.anchor(e, BaseCard::LeftSide, 0.5f, nullptr);
            c.anchor(e, BaseCard::BottomSide, 10, nullptr);
        });
        // The x is 50 + 0.5 x 400 = 250; the y is 300 + 60 - 10 - 10 = 340.
        card.setGeometry(QRect(50, 300, 400, 60), nullptr);
        COMPARE_RECT(rectOf(last(card)), QRectF(250, 340, 20, 10));
    }

    // The two passes after layoutElements let an element follow a row created after it.
    void rowsFollowLaterRows()
    {
        TestCard card;
        // The follower takes the lower row, so its leader is not yet in place when it is first
        // positioned.
        ViewWidgetBase* follower = card.add();
        ViewWidgetBase* leader = card.add();
        card.anchor(follower, BaseCard::LeftSide, 5, leader);
        card.anchor(follower, BaseCard::TopSide, 10, nullptr);
        card.anchor(leader, BaseCard::LeftSide, 10, nullptr);
        card.anchor(leader, BaseCard::TopSide, 10, nullptr);
        card.setGeometry(kCard, nullptr);
        // 35 is the leader's final 10 plus its width of 20 plus the offset 5; a follower placed
        // only once, before its leader moved, would miss it. The single layout call below shows
        // that the passes do not repeat layoutElements.
        QCOMPARE(follower->x(), 35.0f);
        QCOMPARE(card.layoutCalls, 1);
    }

    // While an element fits its overflow partner is hidden; when it overflows the partner is left
    // as its own row made it.
    void overflowPartner_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<bool>("partnerVisible");
        QTest::newRow("fits") << 10.0f << false;
        // From 190 the right edge is at 210, past the 203 that is still tolerated.
        QTest::newRow("overflows") << 190.0f << true;
    }
    void overflowPartner()
    {
        QFETCH(float, left);
        QFETCH(bool, partnerVisible);
        TestCard card([left](TestCard& c) {
            // The layout looks the elements up by row, so both are added before setGeometry runs
            // it.
            ViewWidgetBase* partner = c.element(0);
            ViewWidgetBase* element = c.element(1);
            // The partner fits by itself, so when it is hidden the overflow link is the cause.
            placeTopLeft(c, partner, 10, 50);
            placeTopLeft(c, element, left, 10);
            c.setOverflowPartner(element, partner);
        });
        card.add();
        card.add();
        card.setGeometry(kCard, nullptr);
        QCOMPARE(card.element(0)->isVisible(), partnerVisible);
        QCOMPARE(card.rowOverflows(1), partnerVisible);
    }

    void enabledAndKeepVisible_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("keepVisible");
        QTest::addColumn<bool>("visible");
        // The rows settle the precedence: disabled beats everything, keep visible beats overflow,
        // and only then does the limit decide. An element at 190 ends at 210 and overflows; one at
        // 10 fits.
        QTest::newRow("fits") << 10.0f << true << false << true;
        QTest::newRow("fits, disabled") << 10.0f << false << false << false;
        QTest::newRow("disabled whatever keep visible says") << 10.0f << false << true << false;
        QTest::newRow("overflows") << 190.0f << true << false << false;
        QTest::newRow("overflows, kept visible") << 190.0f << true << true << true;
        QTest::newRow("overflows, kept visible, disabled") << 190.0f << false << true << false;
    }
    void enabledAndKeepVisible()
    {
        QFETCH(float, left);
        QFETCH(bool, enabled);
        QFETCH(bool, keepVisible);
        QFETCH(bool, visible);
        TestCard card([=](TestCard& c) {
            placeTopLeft(c, c.element(0), left, 10);
            c.setElementVisible(c.element(0), enabled);
            c.setKeepVisible(c.element(0), keepVisible);
        });
        card.add();
        card.setGeometry(kCard, nullptr);
        QCOMPARE(card.element(0)->isVisible(), visible);
    }

    void visibilityPartners_data()
    {
        QTest::addColumn<bool>("otherShown");
        QTest::addColumn<bool>("onlyWithShown");
        QTest::addColumn<bool>("whenHiddenShown");
        QTest::newRow("other shown") << true << true << false;
        QTest::newRow("other hidden") << false << false << true;
    }
    void visibilityPartners()
    {
        QFETCH(bool, otherShown);
        QFETCH(bool, onlyWithShown);
        QFETCH(bool, whenHiddenShown);
        TestCard card([otherShown](TestCard& c) {
            // At 300 the first element lies outside the card and is hidden by overflow. The other
            // two fit in both rows, so their visibility follows from the partner links alone.
            placeTopLeft(c, c.element(0), otherShown ? 10 : 300, 10);
            placeTopLeft(c, c.element(1), 40, 10);
            placeTopLeft(c, c.element(2), 70, 10);
            c.showOnlyWith(c.element(1), c.element(0));
            c.hideWhenShown(c.element(2), c.element(0));
        });
        card.add();
        card.add();
        card.add();
        card.setGeometry(kCard, nullptr);
        QCOMPARE(card.element(0)->isVisible(), otherShown);
        QCOMPARE(card.element(1)->isVisible(), onlyWithShown);
        QCOMPARE(card.element(2)->isVisible(), whenHiddenShown);
    }

    // The width runs to 3 pixels before the target, in every pass.
    void stretchTo_data()
    {
        QTest::addColumn<bool>("fromLeft");
        QTest::addColumn<bool>("toElement");
        QTest::addColumn<QRectF>("rect");
        // To the edge the element covers 10 to 197, a width of 187; to the element at 150 it
        // covers 10 to 147, a width of 137. From the right its right edge stays at 190 and the
        // left one moves: to 3 at the card's edge, or to 53 beside an element that ends at 50.
        QTest::newRow("from the left to the card's edge") << true << false << QRectF(10, 10, 187, 10);
        QTest::newRow("from the left to an element") << true << true << QRectF(10, 10, 137, 10);
        QTest::newRow("from the right to the card's edge") << false << false << QRectF(3, 10, 187, 10);
        QTest::newRow("from the right to an element") << false << true << QRectF(53, 10, 137, 10);
    }
    void stretchTo()
    {
        QFETCH(bool, fromLeft);
        QFETCH(bool, toElement);
        QFETCH(QRectF, rect);
        TestCard card([=](TestCard& c) {
            ViewWidgetBase* target = c.element(0);
            ViewWidgetBase* element = c.element(1);
            // The target stands on the side the element grows towards: at 150 for one fixed on the
            // left, at 30 for one fixed on the right.
            placeTopLeft(c, target, fromLeft ? 150 : 30, 50);
            c.anchor(element, fromLeft ? BaseCard::LeftSide : BaseCard::RightSide, 10, nullptr);
            c.anchor(element, BaseCard::TopSide, 10, nullptr);
            c.stretchTo(element, toElement ? target : nullptr);
        });
        card.add();
        card.add();
        card.setGeometry(kCard, nullptr);
        COMPARE_RECT(rectOf(card.element(1)), rect);
    }

    // Keeping proportions scales the height with the width; from a width of 0 it stays as it was.
    void stretchKeepsProportions_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("stretchedHeight");
        // Growing from 20 to 187 turns a height of 10 into 10 x 187 / 20 = 93.5. A width of 0
        // gives no ratio to scale by.
        QTest::newRow("proportional") << 20.0f << 10.0f << 93.5f;
        QTest::newRow("from no width") << 0.0f << 10.0f << 10.0f;
    }
    void stretchKeepsProportions()
    {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(float, stretchedHeight);
        TestCard card;
        ViewWidgetBase* element = card.add(width, height);
        element->setSizeMode(ViewWidgetBase::KeepProportions);
        // stretchTo is called directly here, outside a layout, so the card is given its rectangle
        // first.
        card.relayout(kCard, nullptr);
        card.anchor(element, BaseCard::LeftSide, 13, nullptr);
        card.anchor(element, BaseCard::TopSide, 0, nullptr);
        element->setPosition(13, 0);
        card.stretchTo(element, nullptr);
        QCOMPARE(element->width(), 187.0f);
        QCOMPARE(element->height(), stretchedHeight);
    }

    void anchorToBottom_data()
    {
        QTest::addColumn<int>("sizeMode");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QRectF>("rect");
        // The element runs from 3 to 97, a height of 94. Fixed keeps the width of 2; keeping
        // proportions makes a 2 x 2 element 94 x 94. A height of 0 gives no ratio, so the width of
        // 30 stays.
        QTest::newRow("fixed") << int(ViewWidgetBase::FixedSize) << QSizeF(2, 2) << QRectF(5, 3, 2, 94);
        QTest::newRow("keeps proportions") << int(ViewWidgetBase::KeepProportions) << QSizeF(2, 2) << QRectF(5, 3, 94, 94);
        QTest::newRow("keeps proportions from no height")
            << int(ViewWidgetBase::KeepProportions) << QSizeF(30, 0) << QRectF(5, 3, 30, 94);
    }
    void anchorToBottom()
    {
        QFETCH(int, sizeMode);
        QFETCH(QSizeF, size);
        QFETCH(QRectF, rect);
        TestCard card([](TestCard& c) {
            c.anchor(c.element(0), BaseCard::LeftSide, 5, nullptr);
            c.anchorToBottom(c.element(0));
        });
        ViewWidgetBase* element = card.add(float(size.width()), float(size.height()));
        // Set before the layout, because the height is stretched, and the width scaled with it,
        // while the card is laid out.
        element->setSizeMode(sizeMode);
        card.setGeometry(kCard, nullptr);
        COMPARE_RECT(rectOf(element), rect);
        QVERIFY(element->isVisible());
    }

    // A size that grows after it was bound still counts in pixels.
    void boundSizeGrows()
    {
        TestCard card;
        ViewWidgetBase* element = card.add(0, 10);
        card.anchor(element, BaseCard::RightSide, 10, nullptr);
        card.anchor(element, BaseCard::TopSide, 10, nullptr);
        // Widened after anchoring: the right edge must stay at 190, so x becomes 190 - 40 = 150. A
        // width remembered from the time of the anchor call would leave x at 190.
        element->setWidth(40);
        card.relayout(kCard, nullptr);
        COMPARE_RECT(rectOf(element), QRectF(150, 10, 40, 10));
        QVERIFY(element->isVisible());
    }

    void createElement_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QSize>("size");
        // The kinds are written as plain numbers, so renumbering the element kinds makes this test
        // fail. The sizes are the defaults, since no size is set after creation.
        QTest::newRow("picture") << 0 << "ViewPixmap" << QSize(2, 2);
        QTest::newRow("button") << 1 << "ViewButton" << QSize(50, 15);
        QTest::newRow("progress bar") << 2 << "ViewProgressBar" << QSize(120, 20);
        QTest::newRow("text column") << 3 << "TextColumn" << QSize(150, 65);
        QTest::newRow("text string") << 4 << "TextString" << QSize(240, 18);
    }
    void createElement()
    {
        QFETCH(int, kind);
        QFETCH(QString, className);
        QFETCH(QSize, size);
        TestCard card;
        // A first row is made so that the new element must report row 1, which a counter stuck at
        // 0 would not give.
        card.add();
        ViewWidgetBase* element = card.createElement(kind, nullptr);
        QCOMPARE(QString::fromLatin1(element->metaObject()->className()), className);
        QCOMPARE(element->size(), size);
        QCOMPARE(element->rowIndex(), 1);
        QCOMPARE(card.element(1), element);
        // A new element stays hidden until a layout has placed it.
        QVERIFY(!element->isVisible());
    }

    void unknownKindMakesNoRow()
    {
        TestCard card;
        // 5 and -1 lie just outside the known kinds 0 to 4. The null result must leave no empty
        // row behind, and asking an empty card for an element gives null too.
        QCOMPARE(card.createElement(5, nullptr), nullptr);
        QCOMPARE(card.createElement(-1, nullptr), nullptr);
        QCOMPARE(card.elementCount(), 0);
        QCOMPARE(card.element(0), nullptr);
    }

    // Null elements and elements of another card are ignored.
    void foreignElementsAreIgnored()
    {
        TestCard other;
        // Both elements are row 0 of their own card, so a check by row number alone would mistake
        // one for the other and move the wrong element.
        ViewWidgetBase* foreign = other.add();
        TestCard card;
        ViewWidgetBase* own = card.add();
        placeTopLeft(card, own, 10, 10);
        card.anchor(foreign, BaseCard::LeftSide, 50, nullptr);
        card.anchor(own, BaseCard::LeftSide, 50, foreign);
        card.setOverflowPartner(own, foreign);
        card.showOnlyWith(own, nullptr);
        card.stretchTo(own, foreign);
        card.setElementVisible(nullptr, false);
        card.anchorToBottom(nullptr);
        card.relayout(kCard, nullptr);
        // An applied foreign anchor would have moved an element to 50 or beyond; a null partner
        // must not hide it either.
        COMPARE_RECT(rectOf(own), QRectF(10, 10, 20, 10));
        QVERIFY(own->isVisible());
        COMPARE_RECT(rectOf(foreign), QRectF(0, 0, 20, 10));
    }

    void identityAndFlags()
    {
        TestCard card([](TestCard& c) { placeTopLeft(c, c.element(0), 10, 10); });
        // The layout refers to row 0, so the element is added before the first paint.
        card.add(BaseCard::TextStringElement, 100, 18);
        QCOMPARE(card.cardId(), QStringLiteral("<undefined>"));
        QVERIFY(card.geometry().isNull());
        QVERIFY(!card.shown);
        QVERIFY(!card.placedFlag());
        QVERIFY(!card.hitTest(nullptr));

        QImage image(250, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(GuiTest::fixedFont(12));
        // Painting without a model lays the card out first, which is why the geometry is set
        // afterwards. The recorded font size started at 0, so 14 shows that paint passed a line
        // height on.
        card.paint(&painter, kCard, nullptr);
        QCOMPARE(card.fontSize, 14);
        QCOMPARE(card.geometry(), kCard);
        QVERIFY(!card.shown);
        QVERIFY(!card.placedFlag());
        // The flag belongs to the caller: paint neither sets it when it is false nor clears it
        // when it is true.
        card.shown = true;
        card.paint(&painter, kCard, nullptr);
        QVERIFY(card.shown);
        // Nothing is compared here; the call only has to return with a null painter.
        card.paint(nullptr, kCard, nullptr);
    }

    void hasSameElements()
    {
        TestCard one;
        TestCard two;
        QVERIFY(one.hasSameElements(&two));
        one.add();
        QVERIFY(!one.hasSameElements(&two));
        // A text column against a button still counts as the same, so only the number of elements
        // is compared, not their kinds. Two empty cards match, and a null card never does.
        two.add(BaseCard::TextColumnElement, 10, 10);
        QVERIFY(one.hasSameElements(&two));
        QVERIFY(!one.hasSameElements(nullptr));
    }

    // A model of another element count leaves the card as it was.
    void modelWithOtherElements()
    {
        // Two elements here against one in the card below, so the rows cannot be paired.
        TestCard model([](TestCard& c) { placeTopLeft(c, c.element(0), 10, 10); });
        model.add();
        model.add();
        model.setGeometry(kCard, nullptr);

        TestCard card([](TestCard& c) { placeTopLeft(c, c.element(0), 40, 20); });
        card.add();
        card.setGeometry(kCard, nullptr);
        const QList<Placement> before = placements(card);

        // relayout reports the mismatch through its result; setGeometry has none, so its effect is
        // read from the placement.
        QVERIFY(!card.relayout(QRect(0, 200, 200, 100), &model));
        card.setGeometry(QRect(0, 200, 200, 100), &model);
        const QList<Placement> after = placements(card);
        QCOMPARE(after.size(), before.size());
        COMPARE_RECT(after.first().rect, before.first().rect);
        QCOMPARE(after.first().visible, before.first().visible);
        // Still the one call from the first setGeometry: a model that does not fit is no reason to
        // fall back to a full layout.
        QCOMPARE(card.layoutCalls, 1);
    }

    // Copying a model's placement gives what a full layout of the card gives in a rectangle of the
    // same size elsewhere.
    void modelFastPathMatchesFullLayout_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QSize>("size");
        QTest::newRow("same place") << QPoint(0, 0) << QSize(420, 72);
        QTest::newRow("next row") << QPoint(0, 72) << QSize(420, 72);
        QTest::newRow("far down and right") << QPoint(37, 7200) << QSize(420, 72);
        QTest::newRow("above the model") << QPoint(-15, -144) << QSize(420, 72);
        // In a card 260 wide the bar starts at 260 - 25 - 75 - 30 - 120 = 10, left of the label
        // column. The labels therefore overflow and the top columns come into play.
        QTest::newRow("narrow card") << QPoint(0, 144) << QSize(260, 72);
        QTest::newRow("tall card") << QPoint(3, 300) << QSize(600, 136);
    }
    void modelFastPathMatchesFullLayout()
    {
        QFETCH(QPoint, place);
        QFETCH(QSize, size);
        RichCard model;
        // The model is laid out at the origin in the same size as the cards; only the place
        // differs, including places left of and above it.
        model.setGeometry(QRect(QPoint(0, 0), size), nullptr);

        RichCard copied;
        // Asserted separately because setGeometry does not tell whether the model was accepted.
        QVERIFY(copied.relayout(QRect(place, size), &model));
        // The sample card then sizes its own continuation columns, as the job card does.
        copied.setGeometry(QRect(place, size), &model);
        RichCard laidOut;
        // The reference takes no model, so every placement in it comes from the card's own
        // anchors.
        laidOut.setGeometry(QRect(place, size), nullptr);

        const QList<Placement> expected = placements(laidOut);
        const QList<Placement> actual = placements(copied);
        QCOMPARE(actual.size(), expected.size());
        // Guards against an empty comparison: if all elements were shown, or all hidden, the
        // visibility check would prove little.
        bool someShown = false;
        bool someHidden = false;
        for (int row = 0; row < expected.size(); ++row) {
            COMPARE_RECT(actual[row].rect, expected[row].rect);
            QCOMPARE(actual[row].visible, expected[row].visible);
            someShown = someShown || expected[row].visible;
            someHidden = someHidden || !expected[row].visible;
        }
        QVERIFY(someShown && someHidden);
        // The wide element overflows even the 600 pixel card (150 + 500 = 650), so being visible
        // shows that the keep-visible setting takes effect on the fast path as well.
        QVERIFY(copied.keptWide->isVisible());
        QVERIFY(!copied.disabled->isVisible());
    }
};

// Supplies main and the application object, which the pixmaps and fonts used in these tests need.
QTEST_MAIN(tst_BaseCard)
#include "tst_BaseCard.moc"
