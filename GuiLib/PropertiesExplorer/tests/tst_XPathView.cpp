// The XML text view: the highlighter's formats as the block layouts carry them, marking nodes and
// attributes, the counter and the navigation buttons, and the two remembered check boxes.
#include "GuiLib/PropertiesExplorer/Locations/XPathView.h"
#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QModelIndex>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>

using GuiLib::XmlItem;
using GuiLib::XmlModel;
using GuiLib::XPathView;

namespace {

// Tests XPathView as the user sees it: colours are read from the text blocks' layouts, the marked
// node from the text cursor, and the position among siblings from the counter label and the four
// navigation actions. An XmlModel supplies the items a view is pointed at, found by XPath
// expression, and the re-indented text it shows; SiblingsView keeps the two together. The host
// proxy that holds the remembered check boxes is created before each test and dropped after it. In
// this document e has two attributes and three children, which lets the tests tell the two groups
// apart.
const QByteArray kSiblings("<r><e a=\"1\" b=\"2\"><c1/><c2/><c3/></e></r>");

const QString kHighlighted = QStringLiteral("<a x=\"1\">&amp;</a>\n"
                                            "<!-- one\n"
                                            "two --> <c/> <!-- three\n"
                                            "<![CDATA[ raw\n"
                                            "<b> ]]> <d/>");

QTextEdit* textOf(const XPathView& view)
{
    return view.findChild<QTextEdit*>(QStringLiteral("xpathText"));
}

QCheckBox* colorCode(const XPathView& view)
{
    return view.findChild<QCheckBox*>(QStringLiteral("colorCodeBox"));
}

// The format the highlighter gave the character at `column` of line `line` (from 0).
QTextCharFormat formatAt(const XPathView& view, int line, int column)
{
    const QTextBlock block = textOf(view)->document()->findBlockByNumber(line);
    // A syntax highlighter stores its formats in the block layout and leaves the document's own
    // character formats alone, so a text cursor would not report them. A range that starts at 0
    // with length 2 covers columns 0 and 1.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length)
            return range.format;
    }
    return {};
}

bool anyFormats(const XPathView& view)
{
    for (QTextBlock block = textOf(view)->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.layout()->formats().isEmpty())
            return true;
    }
    return false;
}

XmlItem* itemOf(const XmlModel& model, const QString& expression)
{
    // The item belongs to the model and must not be used after it. No match gives null, which the
    // "nothing" row of counterAndButtons passes on to the view.
    const QList<QModelIndex> selected = model.select(expression);
    return selected.isEmpty() ? nullptr : static_cast<XmlItem*>(selected.first().internalPointer());
}

QAction* action(const XPathView& view, const char* data)
{
    // Actions are told apart by their data string, which does not change with the display
    // language. An unknown string gives null, and the callers use the result unchecked.
    for (QAction* candidate : view.findChild<QToolBar*>()->actions()) {
        if (candidate->data().toString() == QLatin1String(data))
            return candidate;
    }
    return nullptr;
}

// "<<<>>>" style: which of first, previous, next, last are enabled ("1100").
QString buttonStates(const XPathView& view)
{
    QString states;
    for (const char* data : {"CTRL_GOTOFIRST", "CTRL_GOTOPREV", "CTRL_GOTONEXT", "CTRL_GOTOLAST"})
        states += action(view, data)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

QString counter(const XPathView& view)
{
    return view.findChild<QLabel*>(QStringLiteral("counterLabel"))->text();
}

// A view showing the re-indented document of kSiblings, with its model.
struct SiblingsView
{
    // The view gets the model's formatted text and not the raw bytes, because items are marked by
    // their place in that formatted text.
    SiblingsView() { view.setText(QString::fromUtf8(model.formattedDocument())); }
    XmlItem* item(const QString& expression) const { return itemOf(model, expression); }

    // Declared before the view, so it is built first and destroyed last; the view keeps a pointer
    // to one of its items.
    XmlModel model{kSiblings, true, QStringLiteral("XPath"), true, nullptr};
    XPathView view{nullptr};
};

} // namespace

class tst_XPathView : public QObject
{
    Q_OBJECT

private slots:
    // The host has to be there before a view is built, since the view reads its remembered check
    // boxes from it.
    void init() { m_host = std::make_unique<GuiTest::FakeAppProxy>(); }
    void cleanup() { m_host.reset(); }

    void highlighterFormats_data();
    void highlighterFormats();
    void colourCodeOffLeavesNoFormats();
    void settingsReadAndWritten();
    void counterAndButtons_data();
    void counterAndButtons();
    void navigation_data();
    void navigation();
    void marksAttributeWithoutEquals();
    void lineBeyondTextKeepsSelection();

private:
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_XPathView::highlighterFormats_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("tag name") << 0 << 1 << QColor(Qt::darkGreen) << false << false;
    QTest::newRow("attribute name") << 0 << 3 << QColor(Qt::darkMagenta) << false << false;
    QTest::newRow("attribute value") << 0 << 5 << QColor(Qt::blue) << false << false;
    QTest::newRow("markup character") << 0 << 0 << QColor(Qt::blue) << false << false;
    // Column 10 is the first letter after the ampersand, so the format covers the reference and
    // not just its first character.
    QTest::newRow("entity reference") << 0 << 10 << QColor(Qt::blue) << true << false;
    QTest::newRow("comment start") << 1 << 5 << QColor(Qt::gray) << true << true;
    QTest::newRow("comment on the next line") << 2 << 0 << QColor(Qt::gray) << true << true;
    // Column 9 is the c of the tag that follows the end of the first comment: normal colouring
    // resumes within the same line.
    QTest::newRow("after the comment") << 2 << 9 << QColor(Qt::darkGreen) << false << false;
    QTest::newRow("second comment on the line") << 2 << 17 << QColor(Qt::gray) << true << true;
    QTest::newRow("CDATA after an open comment") << 3 << 10 << QColor(Qt::gray) << true << true;
    // Neither the tag nor the end of the CDATA section closes the comment, whose state is carried
    // over from line to line.
    QTest::newRow("CDATA and comment go on") << 4 << 1 << QColor(Qt::gray) << true << true;
}

void tst_XPathView::highlighterFormats()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QColor, colour);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    XPathView view(nullptr);
    view.setText(kHighlighted);
    // Setting the text alone must not colour anything while the box is unchecked. Checking it
    // colours the text already shown.
    QVERIFY(!anyFormats(view));
    colorCode(view)->setChecked(true);
    const QTextCharFormat format = formatAt(view, line, column);
    QCOMPARE(format.foreground().color(), colour);
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
}

void tst_XPathView::colourCodeOffLeavesNoFormats()
{
    XPathView view(nullptr);
    view.setText(QStringLiteral("<a>\n<![CDATA[ x\n]]> <b/>"));
    colorCode(view)->setChecked(true);
    QCOMPARE(formatAt(view, 1, 12).foreground().color(), QColor(Qt::black));
    QCOMPARE(formatAt(view, 2, 0).foreground().color(), QColor(Qt::black));
    // Column 5 is the b of the tag after the section's end, so the state carried over from the
    // line before is dropped in mid-line.
    QCOMPARE(formatAt(view, 2, 5).foreground().color(), QColor(Qt::darkGreen));
    colorCode(view)->setChecked(false);
    QVERIFY(!anyFormats(view));
}

void tst_XPathView::settingsReadAndWritten()
{
    // Written before the view exists, because the boxes take their state from the host while the
    // view is built. Auto-indent is left unset and has to come out unchecked.
    m_host->setValue(QStringLiteral("Editors/BuildLocationPath_ColorCode"), true);
    {
        XPathView view(nullptr);
        QSignalSpy autoIndent(&view, &XPathView::autoIndentChanged);
        view.setText(QStringLiteral("<a/>"));
        QVERIFY(colorCode(view)->isChecked());
        QVERIFY(anyFormats(view));
        QVERIFY(!view.isAutoIndent());
        // Setting the text does not count as a change of the box; only the click simulated below
        // may emit.
        QVERIFY(autoIndent.isEmpty());
        view.findChild<QCheckBox*>(QStringLiteral("autoIndentBox"))->setChecked(true);
        QCOMPARE(autoIndent.size(), 1);
        QCOMPARE(autoIndent.first().first().toBool(), true);
    }
    // Read after the block has destroyed the view, so it does not matter whether the view saves on
    // the change or on its way out.
    QCOMPARE(m_host->settings().value(QStringLiteral("Editors/BuildLocationPath_AutoIndent")), QVariant(true));
    QCOMPARE(m_host->settings().value(QStringLiteral("Editors/BuildLocationPath_ColorCode")), QVariant(true));
}

void tst_XPathView::counterAndButtons_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("buttons");
    // The four digits stand for first, previous, next and last: at position 1 of 3 only the two
    // forward buttons are enabled.
    QTest::newRow("first child") << "//c1" << "1/3" << "0011";
    QTest::newRow("second child") << "//c2" << "2/3" << "1111";
    QTest::newRow("last child") << "//c3" << "3/3" << "1100";
    QTest::newRow("first attribute") << "//e/@a" << "1/2" << "0011";
    // Attributes and children are counted apart: b is the last of two attributes, and the three
    // child elements do not enable the forward buttons.
    QTest::newRow("last attribute, children follow") << "//e/@b" << "2/2" << "1100";
    QTest::newRow("nothing") << "//none" << "" << "0000";
}

void tst_XPathView::counterAndButtons()
{
    QFETCH(QString, expression);
    QFETCH(QString, counter);
    QFETCH(QString, buttons);
    SiblingsView siblings;
    XPathView& view = siblings.view;
    view.setCurrentItem(siblings.item(expression));
    // The qualification is needed because the fetched column, a local variable, hides the helper
    // of the same name.
    QCOMPARE(::counter(view), counter);
    QCOMPARE(buttonStates(view), buttons);
}

void tst_XPathView::navigation_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("counter");
    QTest::newRow("first of the children") << "//c3" << QByteArray("CTRL_GOTOFIRST") << "1/3";
    // Each row starts where its button is enabled, since triggering a disabled action does
    // nothing. Here c2 is 2/3, so one step back gives 1/3.
    QTest::newRow("previous") << "//c2" << QByteArray("CTRL_GOTOPREV") << "1/3";
    QTest::newRow("next") << "//c2" << QByteArray("CTRL_GOTONEXT") << "3/3";
    QTest::newRow("last of the children") << "//c1" << QByteArray("CTRL_GOTOLAST") << "3/3";
    QTest::newRow("first of the attributes") << "//e/@b" << QByteArray("CTRL_GOTOFIRST") << "1/2";
    QTest::newRow("last of the attributes") << "//e/@a" << QByteArray("CTRL_GOTOLAST") << "2/2";
}

void tst_XPathView::navigation()
{
    QFETCH(QString, expression);
    QFETCH(QByteArray, button);
    QFETCH(QString, counter);
    SiblingsView siblings;
    XPathView& view = siblings.view;
    view.setCurrentItem(siblings.item(expression));
    QList<XmlItem*> moved;
    // Connected after the starting item is set, so the list holds only what the button causes.
    connect(&view, &XPathView::selectionChanged, this, [&moved](XmlItem* item) { moved.append(item); });
    action(view, button.constData())->trigger();
    QCOMPARE(::counter(view), counter);
    // One move must send one signal, carrying the item the view reports as current afterwards.
    QCOMPARE(moved, QList<XmlItem*>{view.currentItem()});
}

void tst_XPathView::marksAttributeWithoutEquals()
{
    SiblingsView siblings;
    XPathView& view = siblings.view;
    view.setCurrentItem(siblings.item(QStringLiteral("//e/@b")));
    QTextCursor cursor = textOf(view)->textCursor();
    // For an attribute only the name is selected, without the equals sign and the value; for an
    // element the selection starts at the opening bracket, as in "<c2" below.
    QCOMPARE(cursor.selectedText(), QStringLiteral("b"));
    // Trimmed because the text is re-indented and the line begins with spaces.
    QCOMPARE(cursor.block().text().trimmed(), QStringLiteral("<e a=\"1\" b=\"2\">"));
    view.setCurrentItem(siblings.item(QStringLiteral("//c2")));
    QCOMPARE(textOf(view)->textCursor().selectedText(), QStringLiteral("<c2"));
    // A null item clears the marking instead of leaving the last one in place.
    view.setCurrentItem(nullptr);
    QVERIFY(!textOf(view)->textCursor().hasSelection());
}

void tst_XPathView::lineBeyondTextKeepsSelection()
{
    QByteArray longDocument("<r>");
    // Forty elements make this document's text far longer than the one the view shows, so its last
    // item lies on a line the view does not have.
    for (int line = 0; line < 40; ++line)
        longDocument.append("<c2/>");
    longDocument.append("</r>");
    // Declared before the siblings, so its items outlive the view that is pointed at one of them.
    XmlModel longModel(longDocument, true, QStringLiteral("XPath"), true, nullptr);
    SiblingsView siblings;
    XPathView& view = siblings.view;
    view.setCurrentItem(siblings.item(QStringLiteral("//c2")));
    const int marked = textOf(view)->textCursor().selectionStart();
    view.setCurrentItem(itemOf(longModel, QStringLiteral("//c2[last()]")));
    // The marking stays on the earlier c2 because there is no such line to select, while the
    // counter already follows the new item. The two can therefore disagree when an item does not
    // belong to the text shown.
    QCOMPARE(textOf(view)->textCursor().selectionStart(), marked);
    QCOMPARE(textOf(view)->textCursor().selectedText(), QStringLiteral("<c2"));
    QCOMPARE(::counter(view), QStringLiteral("40/40"));
}

QTEST_MAIN(tst_XPathView)
#include "tst_XPathView.moc"
