// The host protocol: a host widget's signals reach the elements by name, and the tool tips they
// answer come back to the host as plain text.
#include "CardTestSupport.h"

#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"

#include <QPainter>
#include <QRegularExpression>

#include <memory>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// The signals and the slot are looked up by their signatures at run time, so renaming one or
// changing a parameter still compiles, and only the connect functions notice, by returning false.
class TestHost : public QWidget
{
    Q_OBJECT

signals:
    // This signal hides QWidget::toolTip(), which is why the tests read the tip as
    // host.QWidget::toolTip().
    void toolTip(int x, int y);
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);

public slots:
    void toolTipStr(const QString& text) { CardHost::showToolTip(this, text); }
};

void send(TestHost& host, QEvent::Type type, QPointF point)
{
    // The event lives on this stack frame, so whatever receives the pointer has to use it during
    // the emit and must not keep it.
    QMouseEvent event = CardTest::mouseEvent(type, point);
    // Any type other than press and release goes out as a move.
    if (type == QEvent::MouseButtonPress)
        emit host.mousePress(&event);
    else if (type == QEvent::MouseButtonRelease)
        emit host.mouseRelease(&event);
    else
        emit host.mouseMove(&event);
}

// A link at (10, 10), 30 x 10 pixels, connected to the host.
std::unique_ptr<ViewButton> connectedLink(TestHost& host, bool followMoves)
{
    auto link = std::make_unique<ViewButton>(&host);
    link->setType(ViewButton::Link);
    link->setPosition(10, 10);
    link->setSize(30, 10);
    // A refused connection gives null, so callers check the link before they use it.
    if (!CardHost::connectButton(&host, link.get(), followMoves))
        return nullptr;
    return link;
}

} // namespace

class tst_CardHostProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    // Texts from servers never turn into markup in the host's tool tip.
    void toolTipsComeBackAsPlainText()
    {
        TestHost host;
        TextString name(&host);
        name.setSize(40, 18);
        // The text is far wider than the 40 pixels of the element, which is what makes it answer
        // with a tool tip.
        name.setText(QStringLiteral("<b>Proofs</b> & artwork for the catalogue"), false);
        QVERIFY(CardHost::connectToolTips(&host, &name));

        emit host.toolTip(5, 5);
        const QString tip = host.QWidget::toolTip();
        QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;Proofs&lt;/b&gt;")));
        QVERIFY(tip.contains(QStringLiteral("&amp; artwork")));
        QVERIFY(!tip.contains(QStringLiteral("<b>")));

        // "Ok" fits into the 40 pixels, so the answer is empty and clears the tip left by the
        // first text.
        name.setText(QStringLiteral("Ok"), false);
        CardTest::paintInto(name, 50, 20);
        emit host.toolTip(5, 5);
        QCOMPARE(host.QWidget::toolTip(), QString());
    }

    void buttonsFollowTheHostsMouse()
    {
        TestHost host;
        auto link = connectedLink(host, true);
        QVERIFY(link);
        QSignalSpy clicked(link.get(), &ViewButton::click);

        // The point (20, 15) lies inside the link, which covers x 10 to 39 and y 10 to 19.
        send(host, QEvent::MouseMove, QPointF(20, 15));
        QCOMPARE(host.cursor().shape(), Qt::PointingHandCursor);
        send(host, QEvent::MouseButtonPress, QPointF(20, 15));
        send(host, QEvent::MouseButtonRelease, QPointF(20, 15));
        QCOMPARE(clicked.count(), 1);
    }

    void movesAreForwardedOnlyWhenAsked()
    {
        TestHost host;
        auto link = connectedLink(host, false);
        QVERIFY(link);
        // The wait cursor is a marker: a forwarded move would replace it with the pointing hand,
        // as in the test before.
        host.setCursor(Qt::WaitCursor);
        send(host, QEvent::MouseMove, QPointF(20, 15));
        QCOMPARE(host.cursor().shape(), Qt::WaitCursor);
    }

    void hostWithoutTheProtocol()
    {
        QWidget plain;
        TextString name(&plain);
        // Expected warnings are registered before the call that prints them, and one that does not
        // arrive fails the test. Both being listed means that the signal and the slot are each
        // tried.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such signal")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such slot")));
        QVERIFY(!CardHost::connectToolTips(&plain, &name));
        QVERIFY(!CardHost::connectToolTips(nullptr, &name));
        QVERIFY(!CardHost::connectButton(&plain, nullptr, true));
    }
};

QTEST_MAIN(tst_CardHostProtocol)
#include "tst_CardHostProtocol.moc"
