/*
 * Tests the layout check by building small windows with a known fault, or none, and comparing the
 * problems reported. Most cases are data rows: a builder fills an empty window, the window is
 * shown, and the check must report either nothing or exactly one problem containing the row's
 * text. Many rows come in pairs that differ in one thing, such as whether there is room to spare,
 * to fix where the check draws its line. The tests after them cover dialog titles, fields showing
 * part of their text, the wording of a problem and windows reaching past the screen.
 */
#include "BasicQtGui/Views/ColumnFit.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/LayoutCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A width in pixels at which LongText fits whole, in a label as well as in a combo box or a field.
constexpr int Roomy = 400;

// A window holding what the builder puts in it, shown at its size.
struct Window
{
    // Owns all that a builder adds, as child widgets and models go with their parent.
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();

    QStringList problems()
    {
        // The window has to be on screen before it is checked, since layouts give their widgets
        // their final places when it is shown.
        widget->show();
        // The text returned fails either kind of row: one that expects no problem gets one, and
        // one that expects a problem does not find its own text in it.
        if (!QTest::qWaitForWindowExposed(widget.get()))
            return {QStringLiteral("window not shown")};
        return GuiTest::layoutProblems(widget.get());
    }
};

using Build = std::function<void(QWidget*)>;

// A child of the window at a fixed place and size.
template <class W>
W* placed(QWidget* window, W* widget, const QRect& geometry)
{
    // The parent takes ownership, so cases can pass a bare `new`. A child added to a visible
    // window would stay hidden, so the builders run before the window is shown.
    widget->setParent(window);
    widget->setGeometry(geometry);
    return widget;
}

// The cases need this text to be wider than 90 pixels and narrower than Roomy in the test's font;
// changing either the text or the font may turn rows around.
const QString LongText = QStringLiteral("A text rather longer than its room");

// A table of two columns, the first holding the long text, at the widths given.
QTableView* table(QWidget* window, int width, int first, int second)
{
    // Owned by the window, as a view does not take over the model it is given.
    auto* model = new QStandardItemModel(1, 2, window);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    model->setItem(0, 0, new QStandardItem(LongText));
    model->setItem(0, 1, new QStandardItem(QStringLiteral("12 kB")));
    auto* view = placed(window, new QTableView, QRect(0, 0, width, 120));
    view->setModel(model);
    // A stretched last section would take up the room that some cases mean to leave free.
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->resizeSection(0, first);
    view->horizontalHeader()->resizeSection(1, second);
    return view;
}

// A table without row numbers of two columns: the text given under "Name", then "Checkpoint" with
// nothing in it, at the widths given (0: its contents' width); the view is as wide as its sections
// unless a width is given.
QTableView* tableWithEmptyColumn(QWidget* window, const QString& text, int textWidth, int emptyWidth, int width = 0)
{
    auto* model = new QStandardItemModel(1, 2, window);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Checkpoint")});
    model->setItem(0, 0, new QStandardItem(text));
    auto* view = placed(window, new QTableView, QRect(0, 0, Roomy, 120));
    view->setModel(model);
    // With the row numbers gone, the sections and the frame make up the view's whole width, on
    // which the sum at the end relies.
    view->verticalHeader()->hide();
    QHeaderView* header = view->horizontalHeader();
    header->setStretchLastSection(false);
    for (const auto& [column, size] : {std::pair<int, int>{0, textWidth}, std::pair<int, int>{1, emptyWidth}}) {
        // Fitting to the contents takes in the title as well, so a column without texts comes out
        // as wide as its title.
        if (size > 0)
            header->resizeSection(column, size);
        else
            view->resizeColumnToContents(column);
    }
    // Leaves no pixel free beside the sections: with sections of 60 and 40 and a frame of 1, the
    // view is 102 wide.
    view->resize(width > 0 ? width : header->length() + 2 * view->frameWidth(), 120);
    return view;
}

// Paints a text from its own data, elided to the width given, at its left edge: a card host.
class CardHost : public QWidget
{
public:
    explicit CardHost(int textWidth)
        : m_textWidth(textWidth)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The widget has no text property to read, so its text can be found only in what it
        // paints. Starting at 4 and elided to 90, it ends at 94 at the latest.
        painter.drawText(QPoint(4, 20), fontMetrics().elidedText(LongText, Qt::ElideRight, m_textWidth));
    }

private:
    int m_textWidth;
};

// A label that elides its text to its width on purpose, as a title above a list does.
class ElidingLabel : public QLabel
{
public:
    explicit ElidingLabel(const QString& text)
        : QLabel(text)
    {
        // The mark by which the check knows that the eliding is meant; it excuses a lack of room,
        // not a cut beside room to spare.
        setProperty("elidesText", true);
    }
    // Lets a layout make the label narrower than its text, which QLabel's own hint would prevent;
    // the preferred width stays that of the whole text.
    QSize minimumSizeHint() const override { return QSize(fontMetrics().horizontalAdvance(QStringLiteral("...")), 20); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
    }
};

// A one-column list of names (a tree without a header, its one column stretched), as narrow as given.
QTreeWidget* nameList(int width)
{
    auto* list = new QTreeWidget;
    list->setHeaderHidden(true);
    new QTreeWidgetItem(list, {LongText});
    // Fixed on the list itself, so neither a splitter nor a layout can widen it, whatever room
    // they have.
    list->setFixedWidth(width);
    return list;
}

// A pane of one line edit as wide as given (its minimum), or of any width it is given (0).
QWidget* editorPane(int editWidth)
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    // Without margins the pane's smallest width is that of the edit, so the cases can add up
    // widths exactly.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(QStringLiteral("Value"));
    if (editWidth > 0)
        edit->setFixedWidth(editWidth);
    layout->addWidget(edit);
    return pane;
}

// A table whose two titles need more than it has: the first section narrower than its title, the
// second as wide as its own, the view as wide as the two. The header draws with `style` when given.
void titlesWithoutRoom(QWidget* window, QStyle* style)
{
    auto* model = new QStandardItemModel(1, 2, window);
    model->setHorizontalHeaderLabels({QStringLiteral("Server name"), QStringLiteral("Flow")});
    auto* table = new QTableView(window);
    if (style) {
        // Setting a style does not hand over its ownership, so the table is made its parent and
        // deletes it. The style is set before any section is measured, as the size hints depend on
        // it.
        style->setParent(table);
        table->horizontalHeader()->setStyle(style);
    }
    table->setModel(model);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(false);
    QHeaderView* header = table->horizontalHeader();
    // The second title keeps all it needs, so the first, at 50, is the one title that is cut.
    header->resizeSection(1, header->sectionSizeHint(1));
    header->resizeSection(0, 50);
    // Placed last, as the width is the sum of the section sizes set just above and the frame on
    // both sides.
    placed(window, table, QRect(0, 0, 50 + header->sectionSize(1) + 2 * table->frameWidth(), 120));
}

} // namespace

// Data columns carry their values in a QVariant, which needs the type declared; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Build)

// The check that screenshot tests run on the window they photograph.
class tst_LayoutCheck : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The cases give their sizes in pixels, so they hold only with a
    // font that is the same on every machine.
    void initTestCase() { GuiTest::useFixedFont(14); }
    void findsWhatIsCutOrOverlaps_data();
    void findsWhatIsCutOrOverlaps();
    void dialogsAreAsWideAsTheirTitles();
    void findsFieldsThatShowPartOfTheirText();
    void namesTheFaultyWidget();
    void findsWindowsPastTheirScreen();
};

// The builders run later, in the test function, on a window made for the row. They capture
// nothing, so what they need comes from the helpers above. A new row must cause one problem at
// most, as the test counts them.
void tst_LayoutCheck::findsWhatIsCutOrOverlaps_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("problem"); // a part of the one problem expected; empty for none

    QTest::newRow("label with room") << Build([](QWidget* w) {
        placed(w, new QLabel(LongText), QRect(0, 0, Roomy, 30));
    }) << QString();
    QTest::newRow("label too narrow") << Build([](QWidget* w) {
        placed(w, new QLabel(LongText), QRect(0, 0, 80, 30));
    }) << "QLabel";
    QTest::newRow("label too low") << Build([](QWidget* w) {
        placed(w, new QLabel(LongText), QRect(0, 0, Roomy, 6));
    }) << "QLabel";
    QTest::newRow("label cut by its parent") << Build([](QWidget* w) {
        // The label is as wide as its text needs, but its parent shows only the first 90 of its
        // 400 pixels.
        auto* box = placed(w, new QWidget, QRect(0, 0, 90, 40));
        placed(box, new QLabel(LongText), QRect(0, 0, Roomy, 30));
    }) << "QLabel";
    QTest::newRow("word-wrapped label with lines enough") << Build([](QWidget* w) {
        auto* label = placed(w, new QLabel(LongText), QRect(0, 0, 120, 100));
        label->setWordWrap(true);
    }) << QString();
    // The same 120 pixels of width as in the row before, but a height of 20 instead of 100, too
    // low for the wrapped lines.
    QTest::newRow("word-wrapped label short of lines") << Build([](QWidget* w) {
        auto* label = placed(w, new QLabel(LongText), QRect(0, 0, 120, 20));
        label->setWordWrap(true);
    }) << "QLabel";
    QTest::newRow("rich text label too narrow") << Build([](QWidget* w) {
        placed(w, new QLabel(QStringLiteral("<b>") + LongText + QStringLiteral("</b>")), QRect(0, 0, 80, 30));
    }) << "QLabel";
    QTest::newRow("label with its whole text as tool tip") << Build([](QWidget* w) {
        auto* label = placed(w, new QLabel(LongText), QRect(0, 0, 80, 30));
        // A cut text passes when the tool tip gives the whole of it.
        label->setToolTip(LongText);
    }) << QString();
    QTest::newRow("label that elides on purpose") << Build([](QWidget* w) {
        auto* label = placed(w, new QLabel(LongText), QRect(0, 0, 80, 30));
        label->setProperty("elidesText", true);
    }) << QString();
    QTest::newRow("button too narrow") << Build([](QWidget* w) {
        placed(w, new QPushButton(LongText), QRect(0, 0, 80, 30));
    }) << "QPushButton";
    QTest::newRow("check box too narrow") << Build([](QWidget* w) {
        placed(w, new QCheckBox(LongText), QRect(0, 0, 80, 30));
    }) << "QCheckBox";
    QTest::newRow("group box title too long") << Build([](QWidget* w) {
        placed(w, new QGroupBox(LongText), QRect(0, 0, 80, 60));
    }) << "QGroupBox";
    QTest::newRow("combo box too narrow") << Build([](QWidget* w) {
        auto* combo = placed(w, new QComboBox, QRect(0, 0, 90, 30));
        combo->addItem(LongText);
    }) << "QComboBox";
    QTest::newRow("combo box with room") << Build([](QWidget* w) {
        auto* combo = placed(w, new QComboBox, QRect(0, 0, Roomy, 30));
        combo->addItem(LongText);
    }) << QString();
    QTest::newRow("line edit showing its start") << Build([](QWidget* w) {
        auto* edit = placed(w, new QLineEdit(LongText), QRect(0, 0, 90, 30));
        // A field made with a text has its cursor at the end and scrolls to show it; at 0 the
        // start is in view, and a cut end alone is no problem here.
        edit->setCursorPosition(0);
    }) << QString();
    QTest::newRow("line edit scrolled to its end") << Build([](QWidget* w) {
        auto* edit = placed(w, new QLineEdit, QRect(0, 0, 90, 30));
        // Setting the text leaves the cursor at its end, so the start is what scrolls away.
        edit->setText(LongText);
    }) << "scrolled out of sight";
    QTest::newRow("line edit cut at its end beside room") << Build([](QWidget* w) {
        auto* row = new QHBoxLayout(placed(w, new QWidget, QRect(0, 0, Roomy, 40)));
        auto* edit = new QLineEdit(LongText);
        // Held at 90 in a row of 400, with the stretch taking the rest: beside such room even a
        // cut end is reported.
        edit->setFixedWidth(90);
        edit->setCursorPosition(0);
        row->addWidget(edit);
        row->addStretch(1);
    }) << "the end of";
    QTest::newRow("header sections whole") << Build([](QWidget* w) {
        auto* model = new QStandardItemModel(1, 2, w);
        model->setHorizontalHeaderLabels({QStringLiteral("Server name"), QStringLiteral("Flow")});
        auto* table = placed(w, new QTableView, QRect(0, 0, Roomy, 120));
        table->setModel(model);
        table->resizeColumnsToContents();
    }) << QString();
    QTest::newRow("header section too narrow") << Build([](QWidget* w) {
        auto* model = new QStandardItemModel(1, 2, w);
        model->setHorizontalHeaderLabels({QStringLiteral("Server name"), QStringLiteral("Flow")});
        auto* table = placed(w, new QTableView, QRect(0, 0, Roomy, 120));
        table->setModel(model);
        table->horizontalHeader()->resizeSection(0, 40);
    }) << "section 0";
    QTest::newRow("header section past the view's edge") << Build([](QWidget* w) {
        auto* model = new QStandardItemModel(1, 2, w);
        model->setHorizontalHeaderLabels({QStringLiteral("Server name"), QStringLiteral("Flow")});
        auto* table = placed(w, new QTableView, QRect(0, 0, 250, 120));
        table->setModel(model);
        // Together 350 in a view of 250: the second section would run from 220 to 350, past the
        // edge.
        table->horizontalHeader()->resizeSection(0, 220);
        table->horizontalHeader()->resizeSection(1, 130);
    }) << "section 1";
    QTest::newRow("title cut in a view without room") << Build([](QWidget* w) {
        auto* model = new QStandardItemModel(1, 2, w);
        model->setHorizontalHeaderLabels({QStringLiteral("Server name"), QStringLiteral("Flow")});
        auto* table = placed(w, new QTableView, QRect(0, 0, 150, 120));
        table->setModel(model);
        // Sections of 260 in a view of 150: here the cut is expected to pass.
        table->horizontalHeader()->resizeSection(0, 130);
        table->horizontalHeader()->resizeSection(1, 130);
    }) << QString();
    QTest::newRow("title ended with … in a view without room") << Build([](QWidget* w) {
        titlesWithoutRoom(w, nullptr);
    }) << QString();
    QTest::newRow("title cut at both ends in a view without room") << Build([](QWidget* w) {
        // A style of its own: the header draws its titles as Qt's styles do, centred and clipped.
        titlesWithoutRoom(w, QStyleFactory::create(QStringLiteral("Fusion")));
    }) << "not ended with";
    QTest::newRow("title of an empty column cut beside room") << Build([](QWidget* w) {
        // The title needs more than its 40 pixels and the view, at Roomy, has plenty left over.
        // The next row has the same columns in a view just as wide as they are, where the cut
        // passes.
        tableWithEmptyColumn(w, QStringLiteral("12 kB"), 0, 40, Roomy);
    }) << "section 1";
    QTest::newRow("title of an empty column cut for the texts") << Build([](QWidget* w) {
        tableWithEmptyColumn(w, QStringLiteral("12 kB"), 0, 40);
    }) << QString();
    // Headers marked as ColumnFit sizes them (without a fitting, so the widths stay as set here): a
    // title or a text cut to fewer than its first letters is a fault whatever the room.
    QTest::newRow("title of a fitted column cut to a stub") << Build([](QWidget* w) {
        QTableView* view = tableWithEmptyColumn(w, QStringLiteral("12 kB"), 0, 40);
        view->horizontalHeader()->setProperty(ColumnFit::FittedProperty, true);
    }) << "stub";
    QTest::newRow("title of a fitted column cut after its first letters") << Build([](QWidget* w) {
        QTableView* view = tableWithEmptyColumn(w, QStringLiteral("12 kB"), 0, 0);
        QHeaderView* header = view->horizontalHeader();
        // The narrowest width still allowed, so this row sits right on the limit that the 40
        // pixels of the row before fall short of.
        header->resizeSection(1, ColumnFit::leastTitleWidth(header, 1));
        // Fitted again to the narrower sections, or the pixels just taken from the title would
        // count as free room.
        view->resize(header->length() + 2 * view->frameWidth(), 120);
        header->setProperty(ColumnFit::FittedProperty, true);
    }) << QString();
    QTest::newRow("cell of a fitted column cut to fewer than its first letters") << Build([](QWidget* w) {
        // The same table passes further down without the mark; only a fitted column is held to its
        // first letters here.
        QTableView* view = table(w, 160, 80, 60);
        view->horizontalHeader()->setProperty(ColumnFit::FittedProperty, true);
    }) << "fewer than its first";
    QTest::newRow("line edit placeholder whole") << Build([](QWidget* w) {
        placed(w, new QLineEdit, QRect(0, 0, Roomy, 30))->setPlaceholderText(LongText);
    }) << QString();
    QTest::newRow("line edit placeholder elided") << Build([](QWidget* w) {
        placed(w, new QLineEdit, QRect(0, 0, 90, 30))->setPlaceholderText(LongText);
    }) << "QLineEdit";
    QTest::newRow("cells whole") << Build([](QWidget* w) {
        table(w, Roomy, 330, 60);
    }) << QString();
    QTest::newRow("cell cut beside a stretched column") << Build([](QWidget* w) {
        // The columns fill nearly all of the view, but the second has 300 pixels for "12 kB" and
        // could give some to the first.
        table(w, Roomy, 80, 300);
    }) << "column 0";
    QTest::newRow("cell cut with the view's room free") << Build([](QWidget* w) {
        // 80 + 60 leaves well over 200 of the view's 400 pixels unused.
        table(w, Roomy, 80, 60);
    }) << "column 0";
    QTest::newRow("cell cut in a view without room") << Build([](QWidget* w) {
        table(w, 160, 80, 60);
    }) << QString();
    // The empty column keeps the start of its title ("Chec…"), and could give the rest.
    QTest::newRow("cell cut beside an empty column as wide as its title") << Build([](QWidget* w) {
        QTableView* view = tableWithEmptyColumn(w, LongText, 0, 0);
        // Takes 12 pixels from a column that just fitted its text. The view is then narrowed to
        // match, so the one place to get them back from is the empty column.
        view->horizontalHeader()->resizeSection(0, view->horizontalHeader()->sectionSize(0) - 12);
        view->resize(view->horizontalHeader()->length() + 2 * view->frameWidth(), 120);
    }) << "column 0";
    // Titles and texts share the room: a column no wider than its title keeps it.
    QTest::newRow("cell cut beside a column as wide as its title") << Build([](QWidget* w) {
        QTableView* view = tableWithEmptyColumn(w, LongText, 200, 0);
        // The cast holds because the helper made this model itself. The text goes in after the
        // columns were sized, so the second keeps the width of its title.
        auto* model = static_cast<QStandardItemModel*>(view->model());
        model->setItem(0, 1, new QStandardItem(QStringLiteral("Now")));
    }) << QString();
    QTest::newRow("cell elided on purpose") << Build([](QWidget* w) {
        table(w, Roomy, 80, 60)->setProperty("elidesText", true);
    }) << QString();
    QTest::newRow("tree item cut in a narrow first column") << Build([](QWidget* w) {
        auto* tree = placed(w, new QTreeWidget, QRect(0, 0, Roomy, 120));
        tree->setHeaderHidden(true);
        tree->setColumnCount(2);
        auto* parent = new QTreeWidgetItem(tree, {QStringLiteral("General")});
        new QTreeWidgetItem(parent, {LongText, QStringLiteral("On")});
        // A collapsed branch would not show the child, and it is the child's text that is cut, the
        // indentation taking part of the column's 120 pixels as well.
        tree->expandAll();
        tree->setColumnWidth(0, 120);
    }) << "column 0";
    QTest::newRow("card text elided beside free room") << Build([](QWidget* w) {
        // The text ends at 94 at the latest, in a card 400 wide. In the next row the card is 100
        // wide, which leaves about 6 pixels, and the eliding passes.
        placed(w, new CardHost(90), QRect(0, 0, Roomy, 30));
    }) << "elided with";
    QTest::newRow("card text elided at its card's edge") << Build([](QWidget* w) {
        placed(w, new CardHost(90), QRect(0, 0, 100, 30));
    }) << QString();
    QTest::newRow("label eliding on purpose beside a stretch") << Build([](QWidget* w) {
        auto* layout = new QHBoxLayout(w);
        layout->addWidget(new ElidingLabel(LongText));
        // The limit holds the label at 80 while the stretch takes the rest of the row, so its mark
        // does not excuse the cut.
        layout->itemAt(0)->widget()->setMaximumWidth(80);
        layout->addStretch();
    }) << "to spare";
    QTest::newRow("label eliding on purpose in a full row") << Build([](QWidget* w) {
        auto* layout = new QHBoxLayout(w);
        auto* label = new ElidingLabel(LongText);
        // 80 for the label and 300 for the pane leave 40 of the window's 420 pixels, which go to
        // margins and spacing.
        label->setFixedWidth(80);
        layout->addWidget(label);
        layout->addWidget(editorPane(300));
    }) << QString();
    QTest::newRow("label eliding on purpose in a grid row with room") << Build([](QWidget* w) {
        auto* grid = new QGridLayout(w);
        auto* label = new ElidingLabel(LongText);
        label->setMaximumWidth(80);
        grid->addWidget(label, 0, 0);
        // The room is inside the neighbour this time: the pane takes any width, so it could give
        // some up to the label.
        grid->addWidget(editorPane(0), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Below")), 1, 0, 1, 2);
        grid->setColumnStretch(1, 1);
    }) << "to spare";
    QTest::newRow("list cut beside a splitter pane with room") << Build([](QWidget* w) {
        auto* splitter = placed(w, new QSplitter(Qt::Horizontal), QRect(0, 0, Roomy, 120));
        splitter->addWidget(nameList(80));
        splitter->addWidget(editorPane(0));
    }) << "column 0";
    QTest::newRow("list cut in a splitter without room") << Build([](QWidget* w) {
        auto* splitter = placed(w, new QSplitter(Qt::Horizontal), QRect(0, 0, 400, 120));
        // 80 + 310 leaves 10 of the splitter's 400 pixels, some of them for its handle, and the
        // pane cannot shrink.
        splitter->addWidget(nameList(80));
        splitter->addWidget(editorPane(310));
    }) << QString();
    QTest::newRow("list held narrow beside a column with room") << Build([](QWidget* w) {
        auto* row = new QHBoxLayout(w);
        // The list stands in a column of its own, so the room to spare is found only in the row
        // around that column.
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(QStringLiteral("Tags")));
        column->addWidget(nameList(80));
        row->addLayout(column);
        row->addWidget(editorPane(0));
    }) << "column 0";
    QTest::newRow("siblings side by side") << Build([](QWidget* w) {
        auto* layout = new QHBoxLayout(w);
        layout->addWidget(new QLabel(QStringLiteral("Name:")));
        layout->addWidget(new QLineEdit(QStringLiteral("Value")));
    }) << QString();
    QTest::newRow("siblings overlapping") << Build([](QWidget* w) {
        placed(w, new QLabel(QStringLiteral("Name:")), QRect(0, 0, 60, 30));
        // The field starts at 50, while the label reaches to 60.
        placed(w, new QLineEdit, QRect(50, 0, 100, 30));
    }) << "overlaps";
    QTest::newRow("label text touching its neighbour") << Build([](QWidget* w) {
        auto* label = placed(w, new QLabel(QStringLiteral("Query codec")), QRect(0, 0, 60, 30));
        // Cut down to its size hint, the label ends where its text does, and the combo box starts
        // at that very edge.
        label->resize(label->sizeHint().width(), 30);
        placed(w, new QComboBox, QRect(label->width(), 0, 100, 30));
    }) << "touches";
    // Headers over two panes side by side, the left one as wide as its header.
    QTest::newRow("headers of panes side by side, apart") << Build([](QWidget* w) {
        auto* left = placed(w, new QWidget, QRect(0, 0, 120, 60));
        auto* right = placed(w, new QWidget, QRect(0, 0, 200, 60));
        auto* header = placed(left, new QLabel(QStringLiteral("Sources ODBC")), QRect(0, 0, 120, 30));
        header->resize(header->sizeHint().width(), 30);
        // 8 pixels inside the left pane and 4 between the panes keep the two texts 12 apart; in
        // the next row it is 0 and 2. The labels have different parents, so comparing siblings
        // alone would not find this.
        left->resize(header->width() + 8, 60);
        right->move(left->width() + 4, 0);
        placed(right, new QLabel(QStringLiteral("Propriétés")), QRect(0, 0, 200, 30));
    }) << QString();
    QTest::newRow("headers of panes side by side, running together") << Build([](QWidget* w) {
        auto* left = placed(w, new QWidget, QRect(0, 0, 120, 60));
        auto* right = placed(w, new QWidget, QRect(0, 0, 200, 60));
        auto* header = placed(left, new QLabel(QStringLiteral("Sources ODBC")), QRect(0, 0, 120, 30));
        header->resize(header->sizeHint().width(), 30);
        left->resize(header->width(), 60);
        right->move(left->width() + 2, 0);
        placed(right, new QLabel(QStringLiteral("Propriétés")), QRect(0, 0, 200, 30));
    }) << "runs into \"Propri";
    QTest::newRow("caption and value a layout's spacing apart") << Build([](QWidget* w) {
        auto* layout = new QHBoxLayout(w);
        layout->addWidget(new QLabel(QStringLiteral("Server:")));
        layout->addWidget(new QLabel(QStringLiteral("Torvex Demo Server")), 1);
    }) << QString();
    QTest::newRow("hidden sibling overlapping") << Build([](QWidget* w) {
        placed(w, new QLabel(QStringLiteral("Name:")), QRect(0, 0, 60, 30));
        // Hidden explicitly, so it stays hidden when the window is shown; the overlap is the same
        // as in the row that reports one.
        placed(w, new QLineEdit, QRect(50, 0, 100, 30))->hide();
    }) << QString();
}

void tst_LayoutCheck::findsWhatIsCutOrOverlaps()
{
    QFETCH(Build, build);
    QFETCH(QString, problem);
    Window window;
    // Sized before the builder runs: 20 pixels more than the widest child placed in it, so the
    // window itself cuts nothing.
    window.widget->resize(Roomy + 20, 200);
    build(window.widget.get());
    const QStringList problems = window.problems();
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    } else {
        // Exactly one: a fault reported twice fails as well, and first() below is never called on
        // an empty list.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(problem), qPrintable(problems.first()));
    }
}

// A dialog is as wide as the programs make it for its title; narrowed after it opened, it is not.
void tst_LayoutCheck::dialogsAreAsWideAsTheirTitles()
{
    QDialog dialog;
    dialog.setWindowTitle(LongText + QStringLiteral(": ") + LongText);
    // Asks for far less than the title needs; by the time the dialog is shown it is expected to
    // have been widened.
    dialog.resize(120, 80);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(GuiTest::layoutProblems(&dialog).isEmpty(), qPrintable(GuiTest::layoutProblems(&dialog).join('\n')));
    // The same size again, this time on the open dialog, where it stays and cuts the title.
    dialog.resize(120, 80);
    const QStringList problems = GuiTest::layoutProblems(&dialog);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QStringLiteral("pixels of title bar")), qPrintable(problems.first()));
}

// Fields that do not show their whole text, whatever room they have, at either end.
void tst_LayoutCheck::findsFieldsThatShowPartOfTheirText()
{
    Window window;
    window.widget->resize(Roomy, 120);
    auto* whole = placed(window.widget.get(), new QLineEdit(QStringLiteral("Short")), QRect(0, 0, Roomy, 30));
    auto* start = placed(window.widget.get(), new QLineEdit(LongText), QRect(0, 40, 90, 30));
    start->setCursorPosition(0);
    auto* end = placed(window.widget.get(), new QLineEdit(LongText), QRect(0, 80, 90, 30));
    end->setCursorPosition(LongText.size());
    // Shown by hand, as problems() would run the other check, which lets a field pass that shows
    // its start.
    window.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.widget.get()));
    const QStringList cut = GuiTest::cutFieldTexts(window.widget.get());
    QCOMPARE(cut.size(), 2);
    // The fields are told apart by their place in the window: the one showing its start is at
    // 0,40, the one showing its end at 0,80. The whole one must not be listed.
    QVERIFY2(cut.first().contains(QStringLiteral("at 0,40")) && cut.last().contains(QStringLiteral("at 0,80")), qPrintable(cut.join('\n')));
    Q_UNUSED(whole);
}

void tst_LayoutCheck::namesTheFaultyWidget()
{
    Window window;
    window.widget->resize(300, 100);
    auto* label = placed(window.widget.get(), new QLabel(LongText), QRect(10, 20, 60, 30));
    label->setObjectName(QStringLiteral("Caption"));
    const QStringList problems = window.problems();
    QCOMPARE(problems.size(), 1);
    // A problem starts with the class, the object name, the place and the size, so that the widget
    // can be found from the message alone.
    QVERIFY2(problems.first().startsWith(QStringLiteral("QLabel \"Caption\" at 10,20 (60x30): text \"A text")),
             qPrintable(problems.first()));
}

// A window whose frame, title bar included, or whose smallest size reaches past the screen's
// available area; and one that lies on it.
void tst_LayoutCheck::findsWindowsPastTheirScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Sets the place without the frame, so the 40 pixels above are there for the title bar.
    dialog.setGeometry(available.left() + 10, available.top() + 40, 200, 100);
    // The window system may apply a new size later than the call, hence the waiting comparison.
    QTRY_COMPARE(dialog.geometry().size(), QSize(200, 100));
    QVERIFY2(GuiTest::screenProblems(&dialog).isEmpty(), qPrintable(GuiTest::screenProblems(&dialog).join('\n')));

    // At the top edge: its title bar would be above the screen.
    dialog.setGeometry(available.left() + 10, available.top(), 200, 100);
    QTRY_COMPARE(dialog.geometry().size(), QSize(200, 100));
    QStringList problems = GuiTest::screenProblems(&dialog);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QStringLiteral("reaches past the screen's available area")), qPrintable(problems.first()));

    dialog.setGeometry(available.left() + 10, available.top() + 40, 200, 100);
    // As tall as the available area without its frame, so with the title bar it cannot fit. The
    // larger minimum also makes the dialog itself grow, so its present frame may be reported
    // first, and the last problem is the one looked at.
    dialog.setMinimumHeight(available.height());
    problems = GuiTest::screenProblems(&dialog);
    QVERIFY2(problems.last().contains(QStringLiteral("its smallest frame")), qPrintable(problems.join('\n')));
}

QTEST_MAIN(tst_LayoutCheck)
#include "tst_LayoutCheck.moc"
