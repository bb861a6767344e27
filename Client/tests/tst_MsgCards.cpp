// The message cards offscreen: tints, labelled lines, texts that give way on a narrow card, search
// marks, row heights, and the card registry shared with the job cards.
#include "MessagesTestSupport.h"

#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/MessageId.h"
#include "Client/MessagesPane/ClientLogModel.h"
#include "Client/MessagesPane/MessageFilterModel.h"
#include "Client/MessagesPane/MsgCard.h"
#include "Client/MessagesPane/MsgCardDelegate.h"
#include "Client/MessagesPane/MsgCardView.h"
#include "Client/Shell/Messanger.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"

#include <QCoreApplication>
#include <QImage>
#include <QModelIndex>
#include <QPainter>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace Client09;

namespace {

// Builds a record with fixed ids, file and text; an empty argument stands for something the
// message does not name. Server id 2 and record id 7 are what the card id "msg_2_7" is checked
// against.
LogRecord message(const QString& serverName, const QString& flow, const QString& element)
{
    LogRecord record;
    record.id = 7;
    record.serverId = 2;
    record.serverName = serverName;
    record.type = QStringLiteral("info");
    record.time = QStringLiteral("13/12/26 09:07:00");
    record.module = QStringLiteral("Flow element");
    record.flow = flow;
    record.element = element;
    record.file = QStringLiteral("_0A007_Print leaflet.pdf");
    // The argument replaces %1 when the card builds its text, giving "Print job sent to 'Print
    // queue'".
    record.operation = QStringLiteral("Print job sent to '%1'");
    record.argument = QStringLiteral("Print queue");
    return record;
}

// The card painted as the delegate paints it: the model card laid out for the rectangle first.
QImage paintCard(MsgCard& card, MsgCard& model, const QRect& rect)
{
    // The white fill gives every pixel a defined value, which the image comparisons between two
    // paints depend on.
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(GuiTest::fixedFont(11));
    // The order matters: the font size is set before the geometry, and the geometry before
    // showTextsThatFit, which decides from the laid-out model which of the card's texts are
    // visible.
    model.setFontSize(14);
    model.setGeometry(rect, nullptr);
    card.showTextsThatFit(model);
    card.paint(&painter, rect, &model);
    return image;
}

// Converts an element's position and size to whole pixels, to cut that element out of a painted
// card.
QRect areaOf(const ViewWidgetBase* element)
{
    return QRect(int(element->x()), int(element->y()), int(element->width()), int(element->height()));
}

} // namespace

class tst_MsgCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tints_data();
    void tints();
    void labelledLinesOnlyForWhatTheMessageNames();
    void narrowCardsDropTheJobNameAndThenTheMessage();
    void flowSearchMarksOnlyTheFlowLine();
    void rowHeightFollowsTheFontSize();
    void cardViewPaintsRegisteredCardsNewestFirst();
};

void tst_MsgCards::initTestCase()
{
    // Sends QStandardPaths to test locations, so the run does not touch the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    GuiTest::useFixedFont();
}

void tst_MsgCards::cleanupTestCase()
{
    // The font size is shared by the whole process. Restoring it here also covers a row height
    // test that failed before reaching its own reset.
    emit Messanger::instance()->fontSize(14);
}

void tst_MsgCards::tints_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("tint");
    QTest::newRow("warning") << "warning" << false << QColor(255, 220, 90, 80);
    QTest::newRow("error") << "error" << false << QColor(255, 170, 35, 80);
    QTest::newRow("info") << "info" << false << QColor(200, 217, 255, 80);
    // Types are compared with their case: "Warning" is not "warning" and gets the same tint as
    // "info".
    QTest::newRow("Warning is another type") << "Warning" << false << QColor(200, 217, 255, 80);
    // The colour is left invalid because the expected one depends on the palette, which tints()
    // sets up itself.
    QTest::newRow("selected error") << "error" << true << QColor();
}

void tst_MsgCards::tints()
{
    QFETCH(QString, type);
    QFETCH(bool, selected);
    QFETCH(QColor, tint);
    QStyleOptionViewItem option;
    option.palette.setColor(QPalette::Highlight, QColor(10, 20, 30));
    // Selection outranks the type: the selected error row expects the highlight colour with alpha
    // 96 and none of the error tint.
    if (selected) {
        option.state |= QStyle::State_Selected;
        tint = QColor(10, 20, 30, 96);
    }
    QCOMPARE(msgCardBackground(option, type), tint);
}

// Labels and values sit in two parallel columns, so a name that is missing must be left out of
// both.
void tst_MsgCards::labelledLinesOnlyForWhatTheMessageNames()
{
    MsgCard card(nullptr);
    // A card has only a placeholder id until updateTexts gives it a message.
    QCOMPARE(card.cardId(), QStringLiteral("<undefined>"));
    card.updateTexts(message(QString(), QString(), QString()));
    QCOMPARE(card.cardId(), QStringLiteral("msg_2_7"));
    // Empty names produce no lines at all, not blank ones, while the job name and message are
    // still filled in.
    QVERIFY(card.labelColumn()->lines().isEmpty());
    QVERIFY(card.valueColumn()->lines().isEmpty());
    QCOMPARE(card.jobNameText()->text(), QStringLiteral("_0A007_Print leaflet.pdf"));
    QCOMPARE(card.messageText()->text(), QStringLiteral("Print job sent to 'Print queue'"));

    card.updateTexts(message(QStringLiteral("Torvex Mail"), QString(), QStringLiteral("Print queue")));
    // Server and element are given but no flow, so the element moves up to index 1. Its kind is
    // checked as well, since the position alone no longer tells which line it is.
    QCOMPARE(card.labelColumn()->lines().size(), 2);
    QCOMPARE(card.valueColumn()->lines().at(0).fullText, QStringLiteral("Torvex Mail"));
    QCOMPARE(card.valueColumn()->lines().at(1).kind, MsgCard::kElementTag);
    QCOMPARE(card.labelColumn()->lines().at(1).fullText, QStringLiteral("Flow Element:"));
}

// The job name gives way first, then the message. At 900 pixels both show, at 420 only the
// message, at 350 neither.
void tst_MsgCards::narrowCardsDropTheJobNameAndThenTheMessage()
{
    // The model card carries the layout and the other card the texts; both are reused for all
    // widths, as a view reuses them for many rows.
    MsgCard model(nullptr);
    MsgCard card(nullptr);
    card.updateTexts(message(QStringLiteral("Torvex Mail"), QStringLiteral("Print"), QStringLiteral("Queue")));
    struct Case
    {
        int width;
        bool jobName;
        bool message;
    };
    // The last step repeats the first width, to prove that hidden texts come back when there is
    // room again.
    for (const Case& step : {Case{900, true, true}, Case{420, false, true}, Case{350, false, false},
                             Case{900, true, true}}) {
        paintCard(card, model, QRect(0, 0, step.width, 68));
        // The job name is shown exactly when the model leaves it at least 80 pixels.
        QCOMPARE(model.jobNameText()->width() >= 80, step.jobName);
        QCOMPARE(card.jobNameText()->isVisible(), step.jobName);
        QCOMPARE(card.messageText()->isVisible(), step.message);
    }
}

void tst_MsgCards::flowSearchMarksOnlyTheFlowLine()
{
    MsgCard model(nullptr);
    MsgCard card(nullptr);
    // The word "print" occurs in the flow, the element, the file name and the message, so only the
    // settings can decide which of them is marked. The texts have a capital P, so the match must
    // ignore case.
    card.updateTexts(message(QStringLiteral("Torvex Mail"), QStringLiteral("Print shop"), QStringLiteral("Print queue")));
    const QRect rect(0, 0, 900, 68);
    const QStringList words{QStringLiteral("print")};
    // Paints the same card with the same words each time and changes only the settings, so a
    // difference between two images comes from the marks alone.
    const auto painted = [&](const QMap<int, bool>& settings) {
        card.setSearchHighlight(words, settings);
        return paintCard(card, model, rect);
    };
    const QImage plain = painted({});
    // Key 5 switches the flow line on; the others are switched off explicitly. Key 6 stands for
    // the element line and key 2 for the message, as the next two images show.
    const QImage flow = painted({{5, true}, {2, false}, {3, false}, {4, false}, {6, false}});
    const QImage both = painted({{5, true}, {6, true}});
    const QImage message = painted({{2, true}});
    const QRect values = areaOf(card.valueColumn());
    QVERIFY(plain.copy(values) != flow.copy(values));
    // Flow and element share the value column, so the marked element must change that column once
    // more.
    QVERIFY(flow.copy(values) != both.copy(values));
    QCOMPARE(flow.copy(areaOf(card.jobNameText())), plain.copy(areaOf(card.jobNameText())));
    QCOMPARE(flow.copy(areaOf(card.messageText())), plain.copy(areaOf(card.messageText())));
    QVERIFY(message.copy(areaOf(card.messageText())) != plain.copy(areaOf(card.messageText())));
}

void tst_MsgCards::rowHeightFollowsTheFontSize()
{
    MsgCardView view(nullptr);
    const QStyleOptionViewItem option;
    // Sizes are held between 13 and 18: 30 gives the 87 pixels of 18, and 2 gives the 63 pixels of
    // 13.
    for (const auto& [size, height] : {std::pair<int, int>{14, 68}, {13, 63}, {18, 87}, {30, 87}, {2, 63}}) {
        emit Messanger::instance()->fontSize(size);
        // The index is invalid on purpose: the height depends on the font size and not on a
        // message.
        QCOMPARE(view.cardDelegate()->sizeHint(option, QModelIndex()).height(), height);
    }
    emit Messanger::instance()->fontSize(18);
    QCOMPARE(msgCardFontSize(), 18);
    emit Messanger::instance()->fontSize(14);
}

void tst_MsgCards::cardViewPaintsRegisteredCardsNewestFirst()
{
    MessagesTest::installEngine(6);
    ClientLogModel model;
    QVERIFY(model.refresh());
    MessageFilterModel proxy(true, nullptr);
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&model);
    MsgCardView view(nullptr);
    view.setModel(&proxy);
    view.resize(700, 500);
    view.show();
    // Cards are registered while the view paints, so the window must be exposed and repainted
    // before the registry is examined.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    QCoreApplication::processEvents();

    const LogRecord newest = proxy.index(0, 7).data(GuiLib::LogRoles::Record).value<LogRecord>();
    const LogRecord oldest = proxy.index(proxy.rowCount() - 1, 7).data(GuiLib::LogRoles::Record).value<LogRecord>();
    // Compares the first and last rows of the sorted proxy; equal times are allowed.
    QVERIFY(newest.timeStamp >= oldest.timeStamp);
    CardsManager* cards = CardsManager::instance();
    QVERIFY(cards->contains(makeMessageId(newest)));
    QVERIFY(cards->contains(QStringLiteral("MsgBase")));

    // A paint pass of another card view, which shows none of them, drops the message cards but
    // not the layout card.
    cards->setAllShown(false);
    cards->sweep();
    QVERIFY(!cards->contains(makeMessageId(newest)));
    QVERIFY(cards->contains(QStringLiteral("MsgBase")));
    ClientLib09::ServerProxy::destroyInstance();
}

QTEST_MAIN(tst_MsgCards)
#include "tst_MsgCards.moc"
