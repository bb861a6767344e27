// The text elements: TextString (elision, wrapping, tool tips, highlights) and TextColumn (line
// bands, capacity, moving lines, continuation columns, tool tips by row, highlights by kind).
#include "CardTestSupport.h"

#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The colour counted as highlight in the painted images. It has to equal the colour the elements
// mark with, or the checks for marked pixels find none.
const QColor kHighlight(150, 150, 150);
// DejaVu Sans at 12 pixels is 14 pixels high: the columns' default line height.
constexpr int kFourteenPixelFont = 12;

// The false passed to setText means normal weight; tests that need bold call setText again on the
// result.
std::unique_ptr<TextString> textString(float x, float y, float width, float height, const QString& text)
{
    auto made = std::make_unique<TextString>(nullptr);
    made->setPosition(x, y);
    made->setSize(width, height);
    made->setText(text, false);
    return made;
}

// Numbers the texts, so column(70, 2, "own") holds "own0" and "own1"; distinct texts let a test
// see the order of lines after a move. The lines get the kind -1.
std::unique_ptr<TextColumn> column(float height, int lines, const QString& prefix = QStringLiteral("line"))
{
    auto made = std::make_unique<TextColumn>(nullptr);
    made->setSize(100, height);
    for (int i = 0; i < lines; ++i)
        made->appendText(prefix + QString::number(i), -1);
    return made;
}

// Reads ownLines() and not lines(), because a paired continuation answers lines() with those of
// its main column.
QStringList fullTexts(const TextColumn& source)
{
    QStringList texts;
    for (const TextColumn::Line& line : source.ownLines())
        texts << line.fullText;
    return texts;
}

// The leftmost column that holds a highlight pixel, -1 without one.
int firstHighlightColumn(const QImage& image)
{
    // Looks at strips one pixel wide from the left, so the first hit is the leftmost highlight.
    for (int x = 0; x < image.width(); ++x)
        if (CardTest::countPixels(image, kHighlight, QRect(x, 0, 1, image.height())) > 0)
            return x;
    return -1;
}

// The texts the element paints in the font, trimmed, in painting order.
QStringList paintedTexts(ViewWidgetBase& element, const QFont& font)
{
    GuiTest::TextPaintRecorder recorder(QSize(1000, 200));
    {
        // The inner block ends the painter before the recorded texts are read.
        QPainter painter(&recorder);
        painter.setFont(font);
        element.paint(&painter);
    }
    QStringList texts;
    for (const GuiTest::PaintedText& text : recorder.texts()) {
        // Blank pieces are dropped and the rest trimmed, so that spaces left at a line break do
        // not disturb the comparison.
        if (!text.text.trimmed().isEmpty())
            texts << text.text.trimmed();
    }
    return texts;
}

// Names whose last glyph reaches past its advance, with hyphens, dots and slashes where a line may
// break: at exactly their width, the painter's own wrapping broke them there ("h1-secret-").
void addNamesAtTheirWidth()
{
    // Two data functions share this table, so both of their tests fetch the column as "name".
    QTest::addColumn<QString>("name");
    for (const char* name : {"h1-secret-alert.pdf", "h1-secret-alert.tiff", "brochure-spring-2026.pdf",
                             "Packs in '/srv/korvane-packs/self'", "proof v2 final-final.tiff"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

// Takes the first signal out of the spy, so a later isEmpty() check sees only what came after it.
// "<nothing>" tells a missing signal apart from one that carries an empty text; the tool tip tests
// expect both cases.
QString emittedToolTip(QSignalSpy& spy)
{
    return spy.isEmpty() ? QStringLiteral("<nothing>") : spy.takeFirst().at(0).toString();
}

} // namespace

// Qt Test runs each slot as a test of its own and repeats those with a matching _data function for
// every row. Elements are built without a host and painted into an image or a recorder. Where a
// test compares the shown text after a change of size or text, it paints again first.
class tst_TextElements : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the font is settled before anything is
    // measured.
    void initTestCase() { GuiTest::useFixedFont(); }

    // TextString

    void fittingTextHasNoToolTip()
    {
        auto text = textString(0, 0, 240, 18, QStringLiteral("Spring brochure.pdf"));
        CardTest::paintInto(*text, 250, 20);
        QCOMPARE(text->shownText(), text->text());
        QSignalSpy tips(text.get(), &ViewWidgetBase::toolTipStr);
        text->toolTip(5, 5);
        // A point inside the element does emit, but with an empty text, since nothing was
        // shortened.
        QCOMPARE(emittedToolTip(tips), QString());
        // x = 250 lies beyond the width of 240, and there no signal comes at all.
        text->toolTip(250, 5);
        QVERIFY(tips.isEmpty());
    }

    // A shortened text answers with the full text broken after each word that makes its line
    // wider than the element.
    void shortenedTextToolTipIsWrappedAtTheWidth()
    {
        const QString full = QStringLiteral("Approved artwork for the spring brochure of the regional partners");
        auto text = textString(0, 0, 90, 18, full);
        CardTest::paintInto(*text, 100, 20);
        // Makes sure that 90 pixels really cut the text; a text shown whole would answer with an
        // empty tip.
        QVERIFY(text->shownText().endsWith(QChar(0x2026)));
        QSignalSpy tips(text.get(), &ViewWidgetBase::toolTipStr);
        text->toolTip(5, 5);
        const QString tip = emittedToolTip(tips);

        const QStringList lines = tip.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 1);
        // Each break stands in place of one space, so joining the lines with spaces must give back
        // the full text with no word lost or doubled.
        QCOMPARE(lines.join(QLatin1Char(' ')), full);
        const QFontMetrics metrics(QApplication::font());
        // The last line is left out: it ends because the text does and may be narrower than the
        // element.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            QStringList words = lines.at(i).split(QLatin1Char(' '));
            // The two checks pin the break to one place. With its last word the line is wider than
            // 90 pixels, and without that word it was not yet. The isEmpty() case allows a line
            // made of one word that is too wide by itself.
            QVERIFY2(metrics.horizontalAdvance(lines.at(i) + QLatin1Char(' ')) > 90, qPrintable(lines.at(i)));
            words.removeLast();
            QVERIFY2(words.isEmpty() || metrics.horizontalAdvance(words.join(QLatin1Char(' ')) + QLatin1Char(' ')) <= 90,
                qPrintable(lines.at(i)));
        }
    }

    void oneLineIsElidedAtTheWidth()
    {
        auto text = textString(0, 0, 70, 18, QStringLiteral("A name far too long for the box"));
        CardTest::paintInto(*text, 100, 20);
        QVERIFY(text->shownText().endsWith(QChar(0x2026)));
        // paintInto gets no font here, so this measurement holds only while its default matches
        // crispFont(13).
        QVERIFY(QFontMetrics(CardTest::crispFont(13)).horizontalAdvance(text->shownText()) <= 70);
    }

    // A box tall enough for three lines takes the words over three lines, the last one elided.
    void wrapsOverTheLinesThatFit()
    {
        const QFont font = CardTest::crispFont(13);
        const QFontMetrics metrics(font);
        const QString longText = QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen");
        // Three times the line height leaves room for exactly three lines and no part of a fourth.
        auto text = textString(0, 0, 100, float(3 * metrics.height()), longText);
        CardTest::paintInto(*text, 120, 60, font);
        QVERIFY(text->shownText().endsWith(QChar(0x2026)));
        QVERIFY(text->shownText().startsWith(QStringLiteral("one two")));
        // Wraps the shown text again in a box of the same width but ample height. A result of more
        // than two and less than four line heights means three lines.
        const QRect drawn = metrics.boundingRect(QRect(0, 0, 100, 1000), Qt::TextWordWrap, text->shownText());
        QVERIFY(drawn.height() > 2 * metrics.height() && drawn.height() < 4 * metrics.height());

        // These five words need more than one line but fit the box, so wrapping alone must not
        // shorten them.
        auto twoLines = textString(0, 0, 100, float(3 * metrics.height()), QStringLiteral("one two three four five"));
        CardTest::paintInto(*twoLines, 120, 60, font);
        QCOMPARE(twoLines->shownText(), twoLines->text());
    }

    // A text in a box exactly as wide as it needs (CardText::textWidth, as a card sizes its file
    // name) is drawn whole, on its one line.
    void textAtItsWidthIsDrawnWhole_data() { addNamesAtTheirWidth(); }
    void textAtItsWidthIsDrawnWhole()
    {
        QFETCH(QString, name);
        const QFont font = GuiTest::fixedFont();
        for (const bool bold : {false, true}) {
            // Starts with no width, because the right one depends on the weight: the loop sets the
            // text as normal or bold first and then gives the box the width measured for that
            // weight.
            auto text = textString(3, 2, 0, 18, name);
            text->setText(name, bold);
            text->setWidth(float(CardText::textWidth(font, bold, name)));
            // A list of one text rules out both faults at once: a break would record two pieces,
            // and elision a different text.
            QCOMPARE(paintedTexts(*text, font), QStringList{name});
            QCOMPARE(text->shownText(), name);
        }
    }

    // Wrapped over lines, each line is drawn as worked out: whole, or its start and "…".
    void wrappedLinesAreDrawnAsWorkedOut()
    {
        const QFont font = GuiTest::fixedFont();
        const QFontMetrics metrics(font);
        const QString name = QStringLiteral("Approved h1-secret-alert.tiff for the spring-summer catalogue");
        // The box is as wide as the advance of the file name alone and two lines high, so
        // "Approved" fills the first line and the rest has to be cut on the second.
        auto text = textString(0, 0, float(metrics.horizontalAdvance(QStringLiteral("h1-secret-alert.tiff"))),
                               float(2 * metrics.height()), name);
        const QStringList painted = paintedTexts(*text, font);
        QCOMPARE(painted.size(), 2);
        QCOMPARE(painted.value(0), QStringLiteral("Approved"));
        QVERIFY2(painted.value(1).endsWith(QChar(0x2026)), qPrintable(painted.value(1)));
        // Without its "…" the second line must be one unbroken stretch of the name, so nothing was
        // skipped or repeated inside it.
        QVERIFY2(name.contains(painted.value(1).chopped(1)), qPrintable(painted.value(1)));
        // The shown text is the drawn lines joined by single spaces, with the "…" of the last one
        // kept.
        QCOMPARE(text->shownText(), painted.join(QLatin1Char(' ')));
    }

    void shownTextFollowsSizeAndText()
    {
        // Goes through three states of one element: too narrow, widened, then given another text.
        // A result kept from an earlier paint must not outlive a change of width or text.
        auto text = textString(0, 0, 60, 18, QStringLiteral("Brochure artwork"));
        CardTest::paintInto(*text, 100, 20);
        QVERIFY(text->shownText() != text->text());
        text->setWidth(200);
        CardTest::paintInto(*text, 220, 20);
        QCOMPARE(text->shownText(), text->text());
        text->setText(QStringLiteral("Flyer"), true);
        CardTest::paintInto(*text, 220, 20);
        QCOMPARE(text->shownText(), QStringLiteral("Flyer"));
    }

    void highlightMarksFirstOccurrenceIgnoringCase()
    {
        const QFont font = CardTest::crispFont(13);
        // The missing and the empty term must neither mark anything nor keep "aBc" from being
        // found. The list is declared before the element that gets its address, so it is destroyed
        // after it.
        const QStringList terms {QStringLiteral("aBc"), QStringLiteral("missing"), QString()};
        auto text = textString(10, 2, 200, 18, QStringLiteral("abc xyz ABC"));
        text->setHighlightTerms(&terms);
        const QImage image = CardTest::paintInto(*text, 220, 24, font);
        // The x at which the second "ABC" starts: the element's left edge at 10 plus the advance
        // of the text before it. The image is split there, with marks expected on the left side
        // and none on the right.
        const int secondAt = 10 + QFontMetrics(font).horizontalAdvance(QStringLiteral("abc xyz "));
        QVERIFY(CardTest::countPixels(image, kHighlight, QRect(0, 0, secondAt - 2, 24)) > 0);
        QCOMPARE(CardTest::countPixels(image, kHighlight, QRect(secondAt, 0, 220 - secondAt, 24)), 0);

        // Null takes the terms away again, and the next paint shows no mark.
        text->setHighlightTerms(nullptr);
        QCOMPARE(CardTest::countPixels(CardTest::paintInto(*text, 220, 24, font), kHighlight), 0);
    }

    void highlightFollowsAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << int(TextString::Left);
        QTest::newRow("right") << int(TextString::Right);
        QTest::newRow("centred") << int(TextString::Centred);
    }
    void highlightFollowsAlignment()
    {
        QFETCH(int, alignment);
        const QFont font = CardTest::crispFont(13);
        const QStringList terms {QStringLiteral("brochure")};
        auto text = textString(10, 2, 200, 18, QStringLiteral("brochure"));
        text->setAlignment(alignment);
        text->setHighlightTerms(&terms);
        const QImage image = CardTest::paintInto(*text, 220, 24, font);
        // The room left beside the text decides the offset. For a text 60 pixels wide it would be
        // 140, which puts a right-aligned text at 10 + 140 and a centred one at 10 + 70.
        const float spare = 200 - float(QFontMetrics(font).horizontalAdvance(QStringLiteral("brochure")));
        const float offset = alignment == TextString::Left ? 0 : alignment == TextString::Right ? spare : spare / 2;
        // The mark begins one pixel before the text: at 9 when aligned left, and with the 60-pixel
        // example at 149 on the right and 79 when centred.
        QCOMPARE(firstHighlightColumn(image), int(10 + offset - 1));
    }

    void sizeFollowsTextInTheApplicationFont()
    {
        TextString text(nullptr);
        // The mode is set before the text. The size is then right without any painting, measured
        // in the bold application font because the text is bold.
        text.setSizeMode(ViewWidgetBase::SizeFollowsText);
        text.setText(QStringLiteral("Filename"), true);
        QFont bold = QApplication::font();
        bold.setWeight(QFont::Bold);
        const QFontMetrics metrics(bold);
        QCOMPARE(text.size(), QSize(metrics.horizontalAdvance(QStringLiteral("Filename")), metrics.height()));

        // Without that mode the text leaves the size alone, and a new element measures 240 by 18.
        TextString fixed(nullptr);
        fixed.setText(QStringLiteral("Filename"), true);
        QCOMPARE(fixed.size(), QSize(240, 18));
    }

    // Painting leaves the painter's font at normal weight.
    void boldTextLeavesNormalWeight()
    {
        auto text = textString(0, 0, 100, 18, QStringLiteral("Bold"));
        text->setText(QStringLiteral("Bold"), true);
        QImage image = CardTest::whiteImage(100, 20);
        // The test keeps its own painter instead of using paintInto, because it has to read the
        // painter's font after painting.
        QPainter painter(&image);
        painter.setFont(CardTest::crispFont(13));
        text->paint(&painter);
        QCOMPARE(painter.font().weight(), QFont::Normal);
    }

    // A box without width draws and computes nothing.
    void zeroWidthDrawsNothing()
    {
        auto text = textString(0, 0, 0, 18, QStringLiteral("Nothing"));
        const QImage image = CardTest::paintInto(*text, 50, 20);
        QCOMPARE(CardTest::inkPixels(image, image.rect()), 0);
        // No width gives an empty shown text, not a lone "…".
        QCOMPARE(text->shownText(), QString());
    }

    // TextColumn

    // 40 pixels high with a font 14 pixels high: the band 14 to 28 lies inside the height, the band
    // 28 to 42 would cross its foot and is not drawn; the band at the top stays empty.
    void columnDrawsOnlyTheLinesThatFitWhole()
    {
        auto lines = column(40, 4, QStringLiteral("Mj"));
        const QImage image = CardTest::paintInto(*lines, 100, 80, CardTest::crispFont(kFourteenPixelFont));
        QCOMPARE(CardTest::inkPixels(image, QRect(0, 0, 100, 14)), 0);
        QVERIFY(CardTest::inkPixels(image, QRect(0, 14, 100, 14)) > 0);
        // This area runs to the foot of the image, so it covers the crossing band as well as
        // everything below the column.
        QCOMPARE(CardTest::inkPixels(image, QRect(0, 28, 100, 52)), 0);
        // Capacity is the number of whole bands less the empty one at the top: 40 / 14 gives 2,
        // and 2 - 1 leaves 1.
        QCOMPARE(lines->capacity(), 1);
    }

    // A line of a column exactly as wide as it needs is drawn whole in its band.
    void lineAtItsWidthIsDrawnWhole_data() { addNamesAtTheirWidth(); }
    void lineAtItsWidthIsDrawnWhole()
    {
        QFETCH(QString, name);
        const QFont font = GuiTest::fixedFont();
        TextColumn lines(nullptr);
        lines.setPosition(3, 0);
        // A height of 60 leaves bands for further lines, so the single recorded text shows that
        // the name was not broken, not that there was no room for a second piece.
        lines.setSize(float(CardText::textWidth(font, false, name)), 60);
        lines.appendText(name, -1);
        QCOMPARE(paintedTexts(lines, font), QStringList{name});
    }

    void movingLines_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("ownLines");
        QTest::addColumn<int>("otherLines");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("ownAfter");
        QTest::addColumn<int>("otherAfter");
        // 70 pixels at 14 per line: a capacity of 4.
        QTest::newRow("merge below capacity") << "merge" << 2 << 2 << true << 4 << 0;
        // Merging moves all lines or none: 2 + 3 is more than 4, so the answer is false and both
        // columns stay as they were.
        QTest::newRow("merge over capacity") << "merge" << 2 << 3 << false << 2 << 3;
        // A full column can still merge an empty one, as 4 + 0 does not exceed the capacity.
        QTest::newRow("merge nothing") << "merge" << 4 << 0 << true << 4 << 0;
        // Pulling fills the free places and leaves the rest: 4 - 2 = 2 of the five lines move and
        // three stay.
        QTest::newRow("pull up to capacity") << "pull" << 2 << 5 << true << 4 << 3;
        QTest::newRow("pull all") << "pull" << 1 << 2 << true << 3 << 0;
        // With no free place nothing moves and the answer is false.
        QTest::newRow("pull when full") << "pull" << 4 << 2 << false << 4 << 2;
        // Taking all ignores the capacity, so the column ends with 4 + 3 = 7 lines.
        QTest::newRow("take all over capacity") << "take" << 4 << 3 << true << 7 << 0;
    }
    void movingLines()
    {
        QFETCH(QString, operation);
        QFETCH(int, ownLines);
        QFETCH(int, otherLines);
        QFETCH(bool, result);
        QFETCH(int, ownAfter);
        QFETCH(int, otherAfter);
        auto target = column(70, ownLines, QStringLiteral("own"));
        auto other = column(70, otherLines, QStringLiteral("other"));
        QCOMPARE(target->capacity(), 4);
        // The texts of both columns in one list, target first. A move from the other's front to
        // the target's end shifts only the border between the two, so the joined list must be the
        // same afterwards.
        const QStringList before = fullTexts(*target) + fullTexts(*other);

        // The take branch reads no answer from its call, so its row expects this initial true.
        bool answered = true;
        if (operation == QLatin1String("merge"))
            answered = target->mergeFrom(other.get());
        else if (operation == QLatin1String("pull"))
            answered = target->pullLinesFrom(other.get());
        else
            target->takeAllFrom(other.get());
        QCOMPARE(answered, result);
        QCOMPARE(target->ownLines().size(), ownAfter);
        QCOMPARE(other->ownLines().size(), otherAfter);
        // Lines keep their order: moved lines come from the other's front and go to the end.
        QCOMPARE(fullTexts(*target) + fullTexts(*other), before);
    }

    // Null and the column itself are refused with false by mergeFrom and pullLinesFrom
    // respectively. Taking all lines from itself must neither lose nor double them.
    void movingLinesIgnoresNullAndItself()
    {
        auto target = column(70, 2);
        QVERIFY(!target->mergeFrom(nullptr));
        QVERIFY(!target->pullLinesFrom(target.get()));
        target->takeAllFrom(target.get());
        QCOMPARE(target->ownLines().size(), 2);
    }

    void continuationPairing()
    {
        const QStringList terms {QStringLiteral("line")};
        auto main = column(70, 3);
        main->setHighlight(&terms, nullptr);
        auto continuation = column(40, 1, QStringLiteral("own"));
        main->setContinuation(continuation.get());

        QCOMPARE(main->partner(), continuation.get());
        QCOMPARE(continuation->partner(), main.get());
        QVERIFY(continuation->isContinuation());
        QVERIFY(!main->isContinuation());
        // While paired, the continuation answers with the three lines of its main column; its own
        // line "own0" stays out of sight.
        QCOMPARE(continuation->lines().size(), 3);
        QCOMPARE(continuation->lines().first().fullText, QStringLiteral("line0"));
        // testContent() is true for a column without lines, so false here means that there is
        // something to show.
        QVERIFY(!continuation->testContent());

        // setWidth on the main column passes the width on to the continuation. It does not work
        // the other way round, and setSize does not pass it on: the continuation keeps its 80 when
        // the main column becomes 60 wide.
        main->setWidth(120);
        QCOMPARE(continuation->width(), 120.0f);
        continuation->setWidth(80);
        QCOMPARE(main->width(), 120.0f);
        main->setSize(60, 70);
        QCOMPARE(continuation->width(), 80.0f);

        // The continuation takes the other's position only.
        main->setPosition(5, 6);
        QVERIFY(continuation->placeRelativeTo(main.get(), 10, 20));
        QCOMPARE(QPointF(continuation->x(), continuation->y()), QPointF(15, 26));
        QCOMPARE(continuation->height(), 40.0f);
        QVERIFY(!continuation->placeRelativeTo(nullptr, 0, 0));
    }

    void continuationHighlightsWithTheMainTerms()
    {
        const QStringList terms {QStringLiteral("line")};
        auto main = column(70, 2);
        main->setHighlight(&terms, nullptr);
        // The continuation has neither lines nor terms of its own, so a mark can come only from
        // the main column's.
        auto continuation = column(70, 0);
        main->setContinuation(continuation.get());
        // Hiding the main column is needed, since the continuation paints nothing while the main
        // one is shown.
        main->setVisible(false);
        QVERIFY(CardTest::countPixels(CardTest::paintInto(*continuation, 100, 80), kHighlight) > 0);
    }

    // A hidden column with a shown continuation counts as visible when its lines and one more fit
    // into the continuation's height.
    void visibilityWithPartner_data()
    {
        QTest::addColumn<bool>("mainFlag");
        QTest::addColumn<bool>("continuationFlag");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("visible");
        // The continuation is 60 pixels high, lines 14.
        QTest::newRow("own flag set") << true << false << 9 << true;
        // Three lines and one more need 4 * 14 = 56 pixels, which fit into 60. In the next row
        // four lines and one more need 70.
        QTest::newRow("lines fit the continuation") << false << true << 3 << true;
        QTest::newRow("lines just do not fit") << false << true << 4 << false;
        QTest::newRow("continuation hidden") << false << false << 1 << false;
    }
    void visibilityWithPartner()
    {
        QFETCH(bool, mainFlag);
        QFETCH(bool, continuationFlag);
        QFETCH(int, lines);
        QFETCH(bool, visible);
        auto main = column(100, lines);
        auto continuation = column(60.9f, 0);
        main->setContinuation(continuation.get());
        main->setVisible(mainFlag);
        continuation->setVisible(continuationFlag);
        // isVisible() is not just the flag set above: in the second row the flag is false and the
        // answer is still true.
        QCOMPARE(main->isVisible(), visible);

        // Without a partner the flag alone decides, however few lines there are.
        auto alone = column(100, lines);
        alone->setVisible(mainFlag);
        QCOMPARE(alone->isVisible(), mainFlag);
    }

    void continuationPaintsOnlyWhileTheMainColumnIsHidden()
    {
        auto main = column(70, 2);
        auto continuation = column(70, 0);
        main->setContinuation(continuation.get());
        const QImage both = CardTest::paintInto(*continuation, 100, 80);
        QCOMPARE(CardTest::inkPixels(both, both.rect()), 0);
        main->setVisible(false);
        const QImage alone = CardTest::paintInto(*continuation, 100, 80);
        QVERIFY(CardTest::inkPixels(alone, alone.rect()) > 0);
        // By the rule tested above this column counts as visible, as 3 * 14 = 42 fits into 70, yet
        // it paints nothing itself. The visibility answer therefore does not mean that the column
        // draws.
        const QImage hiddenMain = CardTest::paintInto(*main, 100, 80);
        QCOMPARE(CardTest::inkPixels(hiddenMain, hiddenMain.rect()), 0);
    }

    void destroyingAPartnerUnpairs()
    {
        auto main = column(70, 2);
        auto continuation = column(70, 1, QStringLiteral("own"));
        main->setContinuation(continuation.get());
        // The continuation must let go of the destroyed column, or its next call to lines() would
        // follow a dangling pointer. It then falls back on its own single line.
        main.reset();
        QCOMPARE(continuation->partner(), nullptr);
        QCOMPARE(continuation->lines().size(), 1);
    }

    void toolTipByRow_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("tip");
        // The column starts at y = 10 with 14-pixel lines; row = (y - top) / 14 - 1.
        QTest::newRow("top band") << 15 << "<nothing>";
        QTest::newRow("whole line") << 25 << "";
        QTest::newRow("shortened line") << 39 << "A line much too long for the column";
        QTest::newRow("below the lines") << 60 << "<nothing>";
    }
    void toolTipByRow()
    {
        QFETCH(int, y);
        QFETCH(QString, tip);
        TextColumn lines(nullptr);
        lines.setPosition(0, 10);
        lines.setSize(70, 70);
        lines.appendText(QStringLiteral("Short"), -1);
        lines.appendText(QStringLiteral("A line much too long for the column"), -1);
        // Painting comes first, because it settles which lines are shortened at this width.
        CardTest::paintInto(lines, 100, 90);
        QSignalSpy tips(&lines, &ViewWidgetBase::toolTipStr);
        lines.toolTip(5, y);
        QCOMPARE(emittedToolTip(tips), tip);
        // x = 90 lies right of the 70 pixels of the column, so no row may answer. The first signal
        // has already been taken out of the spy.
        lines.toolTip(90, y);
        QVERIFY(tips.isEmpty());
    }

    // Refilling a column with the same texts (cards do before every paint) keeps what was shown.
    void refilledLinesKeepTheirShownText()
    {
        TextColumn lines(nullptr);
        lines.setSize(70, 70);
        const QString longLine = QStringLiteral("A line much too long for the column");
        lines.appendText(longLine, -1);
        CardTest::paintInto(lines, 100, 90);
        const QString shown = lines.lines().first().shownText();
        QVERIFY(shown != longLine);
        lines.clear();
        QVERIFY(lines.testContent());
        // The same text comes back with another kind and without a new paint: the shortened form
        // is found again by the text, while the kind is the one just given.
        lines.appendText(longLine, 3);
        QCOMPARE(lines.lines().first().shownText(), shown);
        QCOMPARE(lines.lines().first().kind, 3);
        lines.clear();
        lines.appendText(QStringLiteral("Other"), -1);
        // A different text must not inherit the shortened form; before its first paint it counts
        // as shown whole.
        QCOMPARE(lines.lines().first().shownText(), QStringLiteral("Other"));
    }

    void highlightByKind_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<bool>("firstMarked");
        QTest::addColumn<bool>("secondMarked");
        // An empty list of kinds means no restriction, not that nothing is marked.
        QTest::newRow("every kind") << QList<int>() << true << true;
        QTest::newRow("kind 1 only") << QList<int> {1} << false << true;
        QTest::newRow("kind 0 only") << QList<int> {0} << true << false;
    }
    void highlightByKind()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(bool, firstMarked);
        QFETCH(bool, secondMarked);
        // The term occurs in both lines in another case, in "Reprint" inside the word, so the kind
        // alone decides which line is marked.
        const QStringList terms {QStringLiteral("PRINT")};
        TextColumn lines(nullptr);
        lines.setSize(100, 70);
        lines.appendText(QStringLiteral("Print server"), 0);
        lines.appendText(QStringLiteral("Reprint"), 1);
        QVERIFY(lines.setHighlight(&terms, &kinds));
        const QImage image = CardTest::paintInto(lines, 100, 80, CardTest::crispFont(kFourteenPixelFont));
        QCOMPARE(CardTest::countPixels(image, kHighlight, QRect(0, 14, 100, 14)) > 0, firstMarked);
        QCOMPARE(CardTest::countPixels(image, kHighlight, QRect(0, 28, 100, 14)) > 0, secondMarked);
    }
};

// Creates the application object that the application font and the painting of text need.
QTEST_MAIN(tst_TextElements)
#include "tst_TextElements.moc"
