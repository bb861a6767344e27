// The card views' shared machinery: the paint pass of a card view and the cards manager, with a
// minimal card view whose delegate makes one card per painted row and lays out a base card.
#include "BasicQtGui/Cards/BaseCard.h"
#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "BasicQtGui/Cards/TextString.h"
#include "Client/CardViews/BaseCardView.h"
#include "Client/CardViews/CardsManager.h"
#include "Client/Shell/Messanger.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

using Client09::BaseCardView;
using Client09::CardsManager;

namespace {

// The view is sized in multiples of this height, so the ids and card counts the tests expect
// depend on five rows fitting.
constexpr int kRowHeight = 40;

// A card with one text; it takes the id of its row when given its text.
class TestCard : public BaseCard
{
public:
    explicit TestCard(QWidget* host)
    {
        // The cast relies on this element type being made as a TextString.
        m_text = static_cast<TextString*>(createElement(TextStringElement, host));
        CardHost::connectToolTips(host, m_text);
    }
    void layoutElements(const QRect&) override
    {
        anchor(m_text, LeftSide, 5, nullptr);
        anchor(m_text, TopSide, 3, nullptr);
        m_text->setSize(200, 16);
    }
    void setText(const QString& id)
    {
        // The base card never gets a text, so its own id stays unset, which is why it is published
        // as "<undefined>" and not as "TestBase".
        setCardId(id);
        m_text->setText(id, false);
    }

private:
    TextString* m_text;
};

// Paints each row's card, made on demand under the row's id, with the base card "TestBase" as
// layout model, laid out once per paint pass.
class TestCardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CardsManager* cards = CardsManager::instance();
        // The parent is the view, as its constructor passes itself to the delegate. The cards get
        // it as their host.
        auto* host = qobject_cast<QWidget*>(parent());
        const QString id = index.data(BaseCardView::CardIdRole).toString();
        // The cast is unchecked: every card found under a row's id has to be a TestCard, so ids
        // must not be shared with other card types.
        auto* card = static_cast<TestCard*>(cards->card(id));
        if (!card)
            card = static_cast<TestCard*>(cards->addCard(new TestCard(host), id));
        BaseCard* base = cards->card(QStringLiteral("TestBase"));
        if (!base)
            base = cards->addCard(new TestCard(host), QStringLiteral("TestBase"));
        // The first row painted lays out the base card and sets the mark, and later rows reuse
        // that layout. The mark is set by hand because the base card is never painted itself, and
        // a card that is not marked as shown goes at the next sweep.
        if (!base->shown) {
            base->setGeometry(option.rect, nullptr);
            base->shown = true;
        }
        // The id and text are set on every paint, before the card draws itself.
        card->setText(id);
        card->paint(painter, option.rect, base);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(1, kRowHeight); }
};

class TestCardView : public BaseCardView
{
public:
    explicit TestCardView(QWidget* pane = nullptr)
        : BaseCardView(pane)
    {
        // The view as parent both owns the delegate and becomes the host of the cards it makes.
        setItemDelegate(new TestCardDelegate(this));
        setUniformRowHeights(true);
        // Five rows of 40 pixels need 200; the frame is added for top and bottom, so the viewport
        // keeps that full height.
        resize(300, 5 * kRowHeight + 2 * frameWidth());
    }
    QString empty;
    int searchUpdates = 0;

protected:
    // Counts the calls in place of highlighting anything.
    void updateSearchHighlight() override { ++searchUpdates; }
    QString emptyText() const override { return empty; }
};

// A model of rows whose card ids are the prefix and the row number, sorted as the views sort.
std::unique_ptr<QStandardItemModel> rowsModel(const QString& prefix, int rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 1);
    for (int row = 0; row < rows; ++row) {
        // Texts fall while rows rise: with 50 rows, row 0 reads "0050" and row 49 reads "0001".
        // The zeros in front make text order the same as number order.
        auto* item = new QStandardItem(QStringLiteral("%1").arg(rows - row, 4, 10, QLatin1Char('0')));
        item->setData(QStringLiteral("%1%2").arg(prefix).arg(row), BaseCardView::CardIdRole);
        // The model owns the item from here on.
        model->appendRow(item);
    }
    return model;
}

// Rendering into an image runs a full paint pass at once, without showing the view or waiting for
// the event loop.
void paint(QWidget* view)
{
    QImage image(view->size(), QImage::Format_ARGB32);
    view->render(&image);
}

// Drops the base card's entry and sorts the rest, so comparisons do not depend on the order in
// which the ids are published. The order is by text, so "job10" would come before "job2".
QStringList registeredJobIds(const QStringList& published)
{
    QStringList ids = published;
    ids.removeAll(QStringLiteral("<undefined>"));
    ids.sort();
    return ids;
}

} // namespace

class tst_CardViews : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can record an argument of this type only when it is registered.
    void initTestCase() { qRegisterMetaType<QMouseEvent*>(); }
    void init();
    void cleanup();

    void registryOwnsItsCards();
    void aPaintPassWithoutCardsPublishesNothing();
    void cardsExistOnlyForPaintedRows();
    void scrollingBackMakesANewCard();
    void paintingAnotherViewDropsThisViewsCards();
    void destroyingAViewDropsItsCards();
    void paintPassAsksForTheSearchFirst();
    void emptyModelPaintsTheEmptyText();
    void mouseButtonsAreRelayedWhileForwarded();
    void toolTipsAreAskedAtTheMousePosition();
};

void tst_CardViews::init()
{
    // Cards of an earlier test go before this one starts.
    CardsManager::instance()->setAllShown(false);
    // With every mark cleared the sweep drops all cards, but they are deleted later. The next line
    // runs those deletions at once, as no event loop does it between the tests.
    CardsManager::instance()->sweep();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_CardViews::cleanup()
{
    // Runs after a failed test as well, so its cards do not stay behind.
    init();
}

void tst_CardViews::registryOwnsItsCards()
{
    CardsManager* cards = CardsManager::instance();
    // A QPointer turns null when its object is deleted, which is how these tests tell a deleted
    // card from one that is merely unregistered.
    QPointer<BaseCard> first = cards->addCard(new TestCard(nullptr), QStringLiteral("a"));
    QPointer<BaseCard> second = new TestCard(nullptr);
    // Registering null is refused and leaves the card already under that id in place, as the next
    // check shows.
    QCOMPARE(cards->addCard(nullptr, QStringLiteral("a")), nullptr);
    QCOMPARE(cards->card(QStringLiteral("a")), first.data());

    // Replacing a card hands the old one to deletion; re-registering the same card keeps it.
    QCOMPARE(cards->addCard(second, QStringLiteral("a")), second.data());
    // If this counted as a replacement, the card would be handed to deletion while still
    // registered.
    cards->addCard(second, QStringLiteral("a"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(!second.isNull());
    QVERIFY(cards->contains(QStringLiteral("a")));

    // Removing an unknown id does nothing.
    cards->removeCard(QStringLiteral("unknown"));
    cards->removeCard(QStringLiteral("a"));
    QVERIFY(!cards->contains(QStringLiteral("a")));
    QCOMPARE(cards->card(QStringLiteral("a")), nullptr);
    QVERIFY(!second.isNull()); // deleted later, not during the caller's paint pass
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.isNull());
}

void tst_CardViews::aPaintPassWithoutCardsPublishesNothing()
{
    // The messenger is shared by the whole program, so the spy hears the paint passes of any view.
    QSignalSpy hub(Client09::Messanger::instance(), &Client09::Messanger::actualJobsList);
    TestCardView view;
    auto model = rowsModel(QStringLiteral("job"), 0);
    view.setModel(model.get());
    // With no rows the delegate never runs, so no card is made, not even the base card.
    paint(&view);
    QCOMPARE(hub.count(), 0);

    // Once a base card exists its "<undefined>" is published with every pass.
    CardsManager::instance()->addCard(new TestCard(&view), QStringLiteral("TestBase"));
    paint(&view);
    QCOMPARE(hub.count(), 1);
    QCOMPARE(hub.at(0).at(0).toStringList(), QStringList {QStringLiteral("<undefined>")});
}

void tst_CardViews::cardsExistOnlyForPaintedRows()
{
    QSignalSpy hub(Client09::Messanger::instance(), &Client09::Messanger::actualJobsList);
    TestCardView view;
    auto model = rowsModel(QStringLiteral("job"), 50);
    view.setModel(model.get());
    paint(&view);

    CardsManager* cards = CardsManager::instance();
    const QStringList top = {"job0", "job1", "job2", "job3", "job4"};
    QCOMPARE(registeredJobIds(cards->publishedIds()), top);
    QVERIFY(cards->publishedIds().contains(QStringLiteral("<undefined>")));
    // Five row cards and the base card.
    QCOMPARE(cards->cardCount(), 6);
    QCOMPARE(hub.last().at(0).toStringList(), cards->publishedIds());

    // The scroll bar counts rows, not pixels, so 20 brings "job20" to the top and the view ends
    // with "job24".
    view.verticalScrollBar()->setValue(20);
    paint(&view);
    QCOMPARE(registeredJobIds(cards->publishedIds()),
        (QStringList {"job20", "job21", "job22", "job23", "job24"}));
    QVERIFY(!cards->contains(QStringLiteral("job0")));
    // Still six: the five cards scrolled out of view were dropped when the new ones were painted.
    QCOMPARE(cards->cardCount(), 6);
}

void tst_CardViews::scrollingBackMakesANewCard()
{
    TestCardView view;
    auto model = rowsModel(QStringLiteral("job"), 50);
    view.setModel(model.get());
    paint(&view);
    QPointer<BaseCard> first = CardsManager::instance()->card(QStringLiteral("job0"));
    QVERIFY(first);

    view.verticalScrollBar()->setValue(30);
    paint(&view);
    // The pass drops the card from the registry but leaves its deletion pending, so that has to
    // run before the pointer can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    view.verticalScrollBar()->setValue(0);
    paint(&view);
    // The first card is known to be deleted by now, so this must be a new one.
    QVERIFY(CardsManager::instance()->card(QStringLiteral("job0")));
}

void tst_CardViews::paintingAnotherViewDropsThisViewsCards()
{
    TestCardView jobs;
    TestCardView messages;
    auto jobRows = rowsModel(QStringLiteral("job"), 3);
    auto messageRows = rowsModel(QStringLiteral("msg"), 2);
    jobs.setModel(jobRows.get());
    messages.setModel(messageRows.get());
    CardsManager* cards = CardsManager::instance();

    paint(&jobs);
    QCOMPARE(registeredJobIds(cards->publishedIds()), (QStringList {"job0", "job1", "job2"}));
    // Both views use the one registry, and a pass keeps the cards it painted. Painting the
    // messages therefore drops the job cards, and painting the jobs again makes them anew.
    paint(&messages);
    QCOMPARE(registeredJobIds(cards->publishedIds()), (QStringList {"msg0", "msg1"}));
    QVERIFY(!cards->contains(QStringLiteral("job0")));
    paint(&jobs);
    QCOMPARE(registeredJobIds(cards->publishedIds()), (QStringList {"job0", "job1", "job2"}));
}

void tst_CardViews::destroyingAViewDropsItsCards()
{
    // Held by pointer so that the view can be destroyed in mid-test while its model lives on.
    auto view = std::make_unique<TestCardView>();
    auto model = rowsModel(QStringLiteral("job"), 3);
    view->setModel(model.get());
    paint(view.get());
    QPointer<BaseCard> card = CardsManager::instance()->card(QStringLiteral("job0"));
    QVERIFY(card);

    // Its cards paint into it and are connected to it: none may outlive it in the registry.
    view.reset();
    // The registry is empty at once, before any pending deletion has run.
    QCOMPARE(CardsManager::instance()->cardCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(card.isNull());
}

void tst_CardViews::paintPassAsksForTheSearchFirst()
{
    TestCardView view;
    auto model = rowsModel(QStringLiteral("job"), 2);
    view.setModel(model.get());
    paint(&view);
    // Two rows are painted but the hook runs once, so it belongs to the pass and not to the row.
    QCOMPARE(view.searchUpdates, 1);
}

void tst_CardViews::emptyModelPaintsTheEmptyText()
{
    TestCardView view;
    view.setStyleSheet(QStringLiteral("QTreeView { background: white; }"));
    auto model = rowsModel(QStringLiteral("job"), 0);
    view.setModel(model.get());
    // Counts pixels that are darker than 200 and whose red and blue differ by less than 8, which
    // finds grey or black text on the white background set above.
    auto greyPixels = [&view] {
        QImage image(view.size(), QImage::Format_ARGB32);
        view.render(&image);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 200 && qAbs(qRed(image.pixel(x, y)) - qBlue(image.pixel(x, y))) < 8;
        return count;
    };
    // The first count takes in whatever grey the empty view draws itself, such as a frame. The
    // text then has to add more than 20 pixels, so a few stray ones do not pass for it.
    const int withoutText = greyPixels();
    view.empty = QStringLiteral("No jobs to show");
    QVERIFY(greyPixels() > withoutText + 20);
}

void tst_CardViews::mouseButtonsAreRelayedWhileForwarded()
{
    TestCardView view;
    auto model = rowsModel(QStringLiteral("job"), 3);
    view.setModel(model.get());
    QSignalSpy presses(&view, &BaseCardView::mousePress);
    QSignalSpy releases(&view, &BaseCardView::mouseRelease);
    QSignalSpy doubleClicks(&view, &BaseCardView::mouseDoubleClick);
    // Inside the first row, which covers the heights 0 to 39.
    const QPoint point(20, 10);

    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(releases.count(), 1);
    // The press also selected the row, so relaying it does not take it away from the view.
    QCOMPARE(view.selectionModel()->selectedRows().size(), 1);

    view.forwardMouseButtons = false;
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, point);
    // The counts stay where they were, so neither of the second pair of events was relayed.
    QCOMPARE(presses.count(), 1);
    QCOMPARE(releases.count(), 1);

    // Double-clicks always reach the cards, which decide whether the point is theirs.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
    // The flag is still off here, which shows that it does not hold back double-clicks.
    QCOMPARE(doubleClicks.count(), 1);
}

void tst_CardViews::toolTipsAreAskedAtTheMousePosition()
{
    TestCardView view;
    auto model = rowsModel(QStringLiteral("job"), 3);
    view.setModel(model.get());
    QSignalSpy requests(&view, &BaseCardView::toolTip);
    // The events are built and sent by hand, so the test does not depend on a real mouse or a
    // visible window.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 12), view.viewport()->mapToGlobal(QPointF(30, 12)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    // The help event names another point, (1, 1). The request must carry 30 and 12 from the mouse
    // move, so the position is taken from there.
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), view.viewport()->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(view.viewport(), &help);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), 30);
    QCOMPARE(requests.at(0).at(1).toInt(), 12);

    // Texts from servers become the tool tip as plain text.
    view.toolTipStr(QStringLiteral("<img src=x>"));
    QVERIFY(view.viewport()->toolTip().contains(QStringLiteral("&lt;img")));
    // An empty text has to clear the tool tip rather than leave empty markup in it.
    view.toolTipStr(QString());
    QVERIFY(view.viewport()->toolTip().isEmpty());
}

// Widgets are painted here, so the tests need the full QApplication that this macro sets up.
QTEST_MAIN(tst_CardViews)
#include "tst_CardViews.moc"
