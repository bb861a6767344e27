#include "tests/GuiTestSupport/LayoutCheck.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "tests/GuiTestSupport/ColumnWidths.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QDockWidget>
#include <QFocusFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QtMath>
#include <QRubberBand>
#include <QSet>
#include <QSizeGrip>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTreeView>

#include <algorithm>

namespace GuiTest {

namespace {

// Glyph boxes reach a pixel past the cell they are laid out in with some fonts: forgiven.
constexpr qreal Slack = 1.0;
// Views measure their columns' texts with some rounding: room this small is not counted.
constexpr int ColumnSlack = 8;
// The most cells of a view that are looked at.
constexpr int MostCells = 4000;
// The least room between a label's text and the widget beside it.
constexpr qreal TextClearance = 2.0;
const QChar Ellipsis(0x2026);

QString plainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString shortened(const QString& text)
{
    const QString simple = plainText(text).simplified();
    return simple.size() > 40 ? simple.left(40) + Ellipsis : simple;
}

QString describe(const QWidget* widget, const QWidget* window)
{
    const QPoint at = widget->mapTo(window, QPoint());
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(widget->objectName());
    return QStringLiteral("%1 at %2,%3 (%4x%5)").arg(name).arg(at.x()).arg(at.y()).arg(widget->width()).arg(widget->height());
}

bool isScrollViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// The part of the widget that its ancestors up to the window leave on screen, in its own
// coordinates. The contents of a scroll area scroll on purpose: their clipping by the viewport is
// not counted.
QRect shownRect(const QWidget* widget, const QWidget* window)
{
    QRect shown = widget->rect();
    QPoint offset;
    const QWidget* child = widget;
    for (const QWidget* parent = widget->parentWidget(); parent && child != window;
         child = parent, parent = parent->parentWidget()) {
        offset += child->pos();
        if (isScrollViewport(parent))
            break;
        shown &= parent->rect().translated(-offset);
    }
    return shown;
}

// The text a widget shows in full, and whether it says it elides on purpose.
bool elidesOnPurpose(const QWidget* widget, const QString& text)
{
    if (widget->property("elidesText").toBool())
        return true;
    const QString tip = plainText(widget->toolTip()).simplified();
    const QString whole = plainText(text).remove(QLatin1Char('&')).simplified();
    return !tip.isEmpty() && tip.contains(whole);
}

QList<PaintedText> paintedTexts(QWidget* widget, QWidget::RenderFlags flags)
{
    TextPaintRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(), flags);
    QList<PaintedText> texts;
    for (const PaintedText& text : recorder.texts()) {
        if (!text.text.trimmed().isEmpty())
            texts.append(text);
    }
    return texts;
}

// Why a painted text is not shown whole within the room it has; empty when it is.
QString cutText(const PaintedText& painted, const QString& source, const QRectF& room)
{
    if (painted.text.contains(Ellipsis) && !source.contains(Ellipsis))
        return QStringLiteral("\"%1\" elided to \"%2\"").arg(shortened(source), painted.text);
    if (!room.adjusted(-Slack, -Slack, Slack, Slack).contains(painted.box)) {
        const QRectF& box = painted.box;
        return QStringLiteral("\"%1\" painted at %2,%3 (%4x%5) beyond its room %6,%7 (%8x%9)")
            .arg(shortened(painted.text))
            .arg(box.x(), 0, 'f', 0)
            .arg(box.y(), 0, 'f', 0)
            .arg(box.width(), 0, 'f', 0)
            .arg(box.height(), 0, 'f', 0)
            .arg(room.x())
            .arg(room.y())
            .arg(room.width())
            .arg(room.height());
    }
    return {};
}

bool takesPart(const QWidget* widget);

// Room beside a widget: what the widgets and spaces in its row have beyond what they ask for, at
// every level from the widget up to the window (the other panes of a horizontal splitter, the docks
// beside a main window's central widget, the other items of a horizontal box, of the same grid row
// or of the same form row). A text cut while its neighbours have room to give is a layout fault,
// also where the widget elides on purpose.

int askedWidth(const QLayoutItem* item)
{
    return qMax(item->sizeHint().width(), item->minimumSize().width());
}

// What a pane beside others asks for: a view of texts (or a dock holding one) the width of its
// texts (ColumnFit::widthOfTexts), anything else its size hint; no less than its least width.
int paneAsks(const QWidget* pane)
{
    const QWidget* held = pane;
    if (const auto* dock = qobject_cast<const QDockWidget*>(pane); dock && dock->widget())
        held = dock->widget();
    int asks = pane->sizeHint().width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(held))
        asks = ColumnFit::widthOfTexts(view) + pane->width() - view->width();
    return std::max({asks, pane->minimumSizeHint().width(), pane->minimumWidth()});
}

int spareOf(QLayoutItem* item)
{
    if (item->isEmpty() && !item->spacerItem())
        return 0;
    return qMax(0, item->geometry().width() - askedWidth(item));
}

// Whether the item is the widget or holds it.
bool holds(QLayoutItem* item, const QWidget* widget)
{
    if (item->widget())
        return item->widget() == widget;
    QLayout* layout = item->layout();
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        if (holds(layout->itemAt(i), widget))
            return true;
    }
    return false;
}

bool horizontal(const QBoxLayout* box)
{
    return box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
}

// The spare width of the items beside the widget's item in the rows of the layout and of the
// layouts on the way down to it.
int spareInRows(QLayout* layout, const QWidget* widget)
{
    int holder = -1;
    for (int i = 0; i < layout->count() && holder < 0; ++i) {
        if (holds(layout->itemAt(i), widget))
            holder = i;
    }
    if (holder < 0)
        return 0;
    int spare = 0;
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && horizontal(box)) {
        for (int i = 0; i < box->count(); ++i) {
            if (i != holder)
                spare += spareOf(box->itemAt(i));
        }
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(holder, &row, &column, &rowSpan, &columnSpan);
        for (int i = 0; i < grid->count(); ++i) {
            int otherRow, otherColumn, otherRowSpan, otherColumnSpan;
            grid->getItemPosition(i, &otherRow, &otherColumn, &otherRowSpan, &otherColumnSpan);
            const bool sameRows = otherRow == row && otherRowSpan == rowSpan;
            const bool apart = otherColumn + otherColumnSpan <= column || otherColumn >= column + columnSpan;
            if (i != holder && sameRows && apart)
                spare += spareOf(grid->itemAt(i));
        }
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row;
        QFormLayout::ItemRole role;
        form->getItemPosition(holder, &row, &role);
        for (int i = 0; i < form->count(); ++i) {
            int otherRow;
            QFormLayout::ItemRole otherRole;
            form->getItemPosition(i, &otherRow, &otherRole);
            if (i != holder && otherRow == row && otherRole != QFormLayout::SpanningRole)
                spare += spareOf(form->itemAt(i));
        }
    }
    if (QLayout* inner = layout->itemAt(holder)->layout())
        spare += spareInRows(inner, widget);
    return spare;
}

int spareBeside(const QWidget* widget, const QWidget* window)
{
    int spare = 0;
    for (const QWidget* node = widget; node != window; node = node->parentWidget()) {
        const QWidget* parent = node->parentWidget();
        // What scrolls may be as wide as it likes: its room is not the window's.
        if (!parent || isScrollViewport(parent) || node->isWindow())
            break;
        if (const auto* splitter = qobject_cast<const QSplitter*>(parent)) {
            for (int i = 0; splitter->orientation() == Qt::Horizontal && i < splitter->count(); ++i) {
                const QWidget* pane = splitter->widget(i);
                if (pane != node && pane->isVisible())
                    spare += qMax(0, pane->width() - paneAsks(pane));
            }
        } else if (const auto* main = qobject_cast<const QMainWindow*>(parent); main && main->centralWidget() == node) {
            for (QDockWidget* dock : main->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
                const Qt::DockWidgetArea area = main->dockWidgetArea(dock);
                if (dock->isVisible() && !dock->isFloating()
                    && (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea))
                    spare += qMax(0, dock->width() - paneAsks(dock));
            }
        } else if (QLayout* layout = parent->layout()) {
            spare += spareInRows(layout, node);
        }
    }
    return spare;
}

// A text that runs up to a neighbour reads as part of it: a label's text keeps clear of the
// controls beside it.
void checkClearance(const QWidget* widget, const QWidget* window, const QList<PaintedText>& texts,
                    QStringList& problems)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return;
    for (const PaintedText& painted : texts) {
        const QRectF box = painted.box.translated(widget->pos()).adjusted(-TextClearance, 0, TextClearance, 0);
        for (const QObject* object : parent->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(object);
            // A neighbouring label's own text is what counts beside a label, and its fit is checked.
            if (sibling && sibling != widget && takesPart(sibling) && !qobject_cast<const QLabel*>(sibling)
                && box.intersects(QRectF(sibling->geometry()))) {
                problems.append(QStringLiteral("%1: text \"%2\" touches %3")
                                    .arg(describe(widget, window), shortened(painted.text), describe(sibling, window)));
                return;
            }
        }
    }
}

// A label that elides on purpose still shows its whole text while its row has the room for it.
void checkElidedWithRoomBeside(QLabel* label, const QWidget* window, QStringList& problems)
{
    const QString whole = plainText(label->text());
    for (const PaintedText& painted : paintedTexts(label, {})) {
        if (!painted.text.contains(Ellipsis) || whole.contains(Ellipsis))
            continue;
        const int lacking = qCeil(label->fontMetrics().horizontalAdvance(whole)) - label->contentsRect().width();
        const int spare = spareBeside(label, window);
        if (lacking > 0 && spare >= lacking + 1) {
            problems.append(QStringLiteral("%1: text \"%2\" elided to \"%3\" while its row has %4 pixels to spare")
                                .arg(describe(label, window), shortened(whole), painted.text)
                                .arg(spare));
        }
        return;
    }
}

void checkFit(QWidget* widget, const QWidget* window, const QString& source, QStringList& problems)
{
    if (plainText(source).trimmed().isEmpty())
        return;
    if (elidesOnPurpose(widget, source)) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && !Qt::mightBeRichText(label->text()))
            checkElidedWithRoomBeside(label, window, problems);
        return;
    }
    const QRect room = shownRect(widget, window);
    if (room.isEmpty())
        return;
    // Children paint their own texts and are checked on their own.
    const QList<PaintedText> texts = paintedTexts(widget, {});
    for (const PaintedText& painted : texts) {
        const QString cut = cutText(painted, source, room);
        if (!cut.isEmpty()) {
            problems.append(QStringLiteral("%1: text %2").arg(describe(widget, window), cut));
            return;
        }
    }
    if (qobject_cast<const QLabel*>(widget))
        checkClearance(widget, window, texts, problems);
}

// How far the line edit's text runs past its start and its end (0 where it shows); false when it
// paints no text.
bool lineEditOverrun(QLineEdit* edit, qreal* beforeStart, qreal* pastEnd)
{
    const QList<PaintedText> texts = paintedTexts(edit, {});
    if (texts.isEmpty())
        return false;
    qreal left = texts.first().box.left();
    qreal right = texts.first().box.right();
    for (const PaintedText& painted : texts) {
        left = qMin(left, painted.box.left());
        right = qMax(right, painted.box.right());
    }
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    *beforeStart = qMax<qreal>(0, -left);
    *pastEnd = qMax<qreal>(0, right - (edit->width() - frame));
    return true;
}

// A field shows its text from its start, and whole while its row spares the room it lacks.
void checkLineEditStart(QLineEdit* edit, const QWidget* window, QStringList& problems)
{
    // An empty field shows its placeholder, which reads as a label.
    if (edit->text().isEmpty()) {
        checkFit(edit, window, edit->placeholderText(), problems);
        return;
    }
    if (edit->echoMode() == QLineEdit::NoEcho)
        return;
    qreal beforeStart = 0;
    qreal pastEnd = 0;
    if (!lineEditOverrun(edit, &beforeStart, &pastEnd))
        return;
    if (beforeStart > Slack) {
        problems.append(QStringLiteral("%1: the start of \"%2\" is scrolled out of sight")
                            .arg(describe(edit, window), shortened(edit->text())));
        return;
    }
    const int spare = spareBeside(edit, window);
    if (pastEnd > Slack && spare >= qCeil(pastEnd) + 1) {
        problems.append(QStringLiteral("%1: the end of \"%2\" is cut while its row has %3 pixels to spare")
                            .arg(describe(edit, window), shortened(edit->text()))
                            .arg(spare));
    }
}


// Item views and cards. A cell or a card text cut short is a fault only while its view leaves room
// that would show it: a window too small for its contents may cut, a layout that leaves room free
// may not.

// The widest a column's visible cells or its title ask to be.
int columnNeed(const QAbstractItemView* view, const QHeaderView* header, int column)
{
    return qMax(view->sizeHintForColumn(column), header ? ColumnFit::titleWidth(header, column) : 0);
}

int lastVisibleSection(const QHeaderView* header)
{
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            return header->logicalIndex(visual);
    }
    return -1;
}

// The columns of a view, as far as they show. A column's text or title may be cut only while no
// other column has room beyond what it keeps: once the columns that show nothing and the stretched
// last one gave theirs, titles wider than their texts give theirs before texts are cut. No column
// shows less than the starts of its title and its texts (ColumnFit::leastTitleWidth,
// leastTextsWidth): the view scrolls instead.
struct Columns
{
    const QAbstractItemView* view = nullptr;
    const QHeaderView* header = nullptr;
    QHash<int, QModelIndexList> cellsShowingText; // by column, the cells in sight with a text

    // A column without text in sight, and the last one when the header stretches it over the rest,
    // give up their room before the texts of other columns are cut: they keep their texts or their
    // title, the narrower, and the starts of both.
    bool givesRoomFirst(int column) const
    {
        return !cellsShowingText.contains(column)
            || (header->stretchLastSection() && column == lastVisibleSection(header));
    }

    int texts(int column) const { return cellsShowingText.contains(column) ? view->sizeHintForColumn(column) : 0; }

    // The starts of its title and texts.
    int starts(int column) const
    {
        return qMax(ColumnFit::leastTitleWidth(header, column),
                    ColumnFit::leastTextsWidth(view, texts(column), cellsShowingText.value(column)));
    }

    // What the column keeps while others' texts are cut: its texts and the start of its title; a
    // column that gives room first its texts or title, the narrower, and their starts.
    int keeps(int column) const
    {
        if (!givesRoomFirst(column))
            return qMax(ColumnFit::leastTitleWidth(header, column), texts(column));
        return qMax(starts(column), qMin(texts(column), ColumnFit::titleWidth(header, column)));
    }

    // The room the column could have besides its own: the width the sections leave free in the
    // viewport, and what the other columns have beyond what they keep (for a title, beyond their
    // texts and titles).
    int roomBesides(int column, bool forTitle) const
    {
        int room = qMax(0, view->viewport()->width() - header->length());
        for (int other = 0; other < header->count(); ++other) {
            if (other == column || header->isSectionHidden(other))
                continue;
            const int need = forTitle ? columnNeed(view, header, other) : keeps(other);
            room += qMax(0, header->sectionSize(other) - need);
        }
        return room;
    }
};

// The indexes whose cells the view shows, tree rows under expanded parents only; at most `limit`.
void collectShownIndexes(const QAbstractItemView* view, const QModelIndex& parent, const QRect& shown,
                         QModelIndexList& indexes, int limit)
{
    const QAbstractItemModel* model = view->model();
    const auto* tree = qobject_cast<const QTreeView*>(view);
    for (int row = 0; row < model->rowCount(parent) && indexes.size() < limit; ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            if (shown.intersects(view->visualRect(index)))
                indexes.append(index);
        }
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first) && model->hasChildren(first))
            collectShownIndexes(view, first, shown, indexes, limit);
    }
}

// The cells in sight with a text, by column.
QHash<int, QModelIndexList> cellsShowingText(const QModelIndexList& shownIndexes)
{
    QHash<int, QModelIndexList> columns;
    for (const QModelIndex& index : shownIndexes) {
        if (!index.data(Qt::DisplayRole).toString().trimmed().isEmpty())
            columns[index.column()].append(index);
    }
    return columns;
}

// Whether the painted text is the cell's text (a line of it), whole or elided at its end, start or
// middle.
bool showsCellText(const QString& painted, const QString& text)
{
    if (text.contains(painted))
        return true;
    const QStringList parts = painted.split(Ellipsis);
    if (parts.size() != 2 || (parts.first().isEmpty() && parts.last().isEmpty()))
        return false;
    return text.startsWith(parts.first()) && text.endsWith(parts.last());
}

// The widest free stretch of the text's line to the right of it in the cell: not covered by any
// other text or picture painted there.
qreal freeStretchAfter(const PaintedText& cut, const QRectF& cell, const QList<PaintedText>& texts,
                       const QList<QRectF>& pictures)
{
    QList<std::pair<qreal, qreal>> taken;
    const auto take = [&](const QRectF& box) {
        if (box.top() < cut.box.bottom() && box.bottom() > cut.box.top() && box.right() > cut.box.right()
            && box.left() < cell.right())
            taken.append({qMax(box.left(), cut.box.right()), qMin(box.right(), cell.right())});
    };
    for (const PaintedText& text : texts)
        take(text.box);
    for (const QRectF& picture : pictures)
        take(picture);
    std::sort(taken.begin(), taken.end());
    qreal widest = 0;
    qreal from = cut.box.right();
    for (const auto& [left, right] : taken) {
        widest = qMax(widest, left - from);
        from = qMax(from, right);
    }
    return qMax(widest, cell.right() - from);
}

// A text painted elided by a widget or a delegate that paints from data of its own (a card), found
// while its line leaves a free stretch at least as wide as the text itself: room enough for what
// was cut. Empty when no text is.
QString cardTextCut(const QList<PaintedText>& texts, const QList<QRectF>& pictures, const QRectF& cell,
                    const QList<PaintedText>& candidates)
{
    for (const PaintedText& painted : candidates) {
        if (!painted.text.contains(Ellipsis))
            continue;
        const qreal free = freeStretchAfter(painted, cell, texts, pictures);
        if (free >= painted.box.width())
            return QStringLiteral("\"%1\" elided with %2 pixels free beside it").arg(painted.text).arg(free, 0, 'f', 0);
    }
    return {};
}

void checkItemView(QAbstractItemView* view, const QWidget* window, QStringList& problems)
{
    QAbstractItemModel* model = view->model();
    QWidget* viewport = view->viewport();
    if (!model || view->property("elidesText").toBool())
        return;
    const QRect shown = shownRect(viewport, window);
    if (shown.isEmpty())
        return;
    TextPaintRecorder recorder(viewport->size());
    viewport->render(&recorder, QPoint(), QRegion(), {});
    const QList<PaintedText>& texts = recorder.texts();
    if (texts.isEmpty())
        return;

    QModelIndexList indexes;
    collectShownIndexes(view, view->rootIndex(), shown, indexes, MostCells);
    const QHeaderView* header = columnHeader(view);
    const Columns columns{view, header, cellsShowingText(indexes)};
    // The view could be wider by what its neighbours have to spare.
    const int besides = spareBeside(view, window);
    QList<int> reportedColumns;
    QSet<int> explained;
    for (const QModelIndex& index : std::as_const(indexes)) {
        const QRect cell = view->visualRect(index);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        const int column = index.column();
        const int width = header ? header->sectionSize(column) : cell.width();
        const int deficit = view->sizeHintForColumn(column) - width;
        for (int i = 0; i < texts.size(); ++i) {
            const PaintedText& painted = texts.at(i);
            if (!cell.contains(painted.box.center().toPoint()) || !showsCellText(painted.text, text))
                continue;
            // Rows scrolled partly out of sight are cut on purpose: only the cell's sides count.
            const QString cut = cutText(painted, text, QRectF(cell.left(), painted.box.top(), cell.width(), painted.box.height()));
            // A delegate that asks for no more than the cell's width while it cuts the text paints
            // from data of its own: a card.
            if (!cut.isEmpty() && deficit <= 0)
                continue;
            explained.insert(i);
            if (cut.isEmpty() || reportedColumns.contains(column))
                continue;
            // Whatever the room, a column the fitting sizes shows the start of each text: the view
            // scrolls instead.
            const QString kept = painted.text.trimmed();
            if (ColumnFit::fitsColumns(header) && kept.endsWith(Ellipsis)
                && kept.size() - 1 < qMin(ColumnFit::TextLettersKept, int(text.trimmed().size()))) {
                reportedColumns.append(column);
                problems.append(QStringLiteral("%1: column %2 (%3 wide) text \"%4\" cut to \"%5\", fewer than its first %6 "
                                               "letters")
                                    .arg(describe(view, window))
                                    .arg(column)
                                    .arg(width)
                                    .arg(shortened(text), painted.text)
                                    .arg(ColumnFit::TextLettersKept));
                continue;
            }
            const int room = besides
                + (header ? columns.roomBesides(column, false) : qMax(0, viewport->width() - cell.right() - 1));
            if (room < deficit || room <= ColumnSlack)
                continue;
            reportedColumns.append(column);
            problems.append(QStringLiteral("%1: column %2 (%3 wide, its texts need %4, %5 free besides in the view "
                                           "and its row) text %6")
                                .arg(describe(view, window))
                                .arg(column)
                                .arg(width)
                                .arg(width + deficit)
                                .arg(room)
                                .arg(cut));
        }
    }

    // What a delegate paints besides the cells' texts: cards.
    for (int i = 0; i < texts.size(); ++i) {
        if (explained.contains(i) || !texts.at(i).text.contains(Ellipsis))
            continue;
        const QModelIndex index = view->indexAt(texts.at(i).box.center().toPoint());
        const QRectF cell = index.isValid() ? QRectF(view->visualRect(index)) : QRectF(viewport->rect());
        const QString cut = cardTextCut(texts, recorder.pictures(), cell & QRectF(shown), {texts.at(i)});
        if (!cut.isEmpty()) {
            problems.append(QStringLiteral("%1: card text %2").arg(describe(view, window), cut));
            return;
        }
    }
}

// A text cut so that it still reads: its start, then "…", inside its room.
bool elidedAtEnd(const PaintedText& painted, const QString& source, const QRectF& room)
{
    const QString shown = painted.text.trimmed();
    return shown.endsWith(Ellipsis) && source.trimmed().startsWith(shown.chopped(1))
        && room.adjusted(-Slack, -Slack, Slack, Slack).contains(painted.box);
}

// A title cut short is a fault but while its view has no room for it (Columns); then it ends with
// "…".
void checkHeader(QHeaderView* header, const QWidget* window, QStringList& problems)
{
    QAbstractItemModel* model = header->model();
    if (!model)
        return;
    const QRect room = shownRect(header, window) & header->viewport()->geometry();
    if (room.isEmpty())
        return;
    const auto* view = qobject_cast<const QAbstractItemView*>(header->parentWidget());
    Columns columns;
    if (view && view->model() == model && columnHeader(view) == header) {
        QModelIndexList indexes;
        collectShownIndexes(view, view->rootIndex(), shownRect(view->viewport(), window), indexes, MostCells);
        columns = Columns{view, header, cellsShowingText(indexes)};
    }
    const QList<PaintedText> texts = paintedTexts(header, QWidget::DrawChildren);
    const QPoint viewportAt = header->viewport()->pos();
    for (int logical = 0; logical < header->count(); ++logical) {
        const int size = header->sectionSize(logical);
        if (header->isSectionHidden(logical) || size <= 0)
            continue;
        const int position = header->sectionViewportPosition(logical);
        const QRect section = (header->orientation() == Qt::Horizontal
                                   ? QRect(position, 0, size, header->viewport()->height())
                                   : QRect(0, position, header->viewport()->width(), size))
                                  .translated(viewportAt);
        if (!section.intersects(room))
            continue;
        // A section partly scrolled out of the header's viewport ends its title with "…" within the
        // whole section.
        const QRect shown = header->viewport()->geometry().contains(section) ? section & room : section;
        const QString source = model->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
        for (const PaintedText& painted : texts) {
            if (!section.contains(painted.box.center().toPoint()))
                continue;
            const QString cut = cutText(painted, source, QRectF(section & room));
            if (cut.isEmpty())
                continue;
            const QRectF whole = QRectF(section).adjusted(-Slack, -Slack, Slack, Slack);
            if (columns.view) {
                const int lacks = ColumnFit::titleWidth(header, logical) - (section & room).width();
                const int spare = columns.roomBesides(logical, true) + spareBeside(view, window);
                // No room for the whole title: it ends with "…" within its section, its first letters
                // kept.
                if (spare < lacks || spare <= ColumnSlack) {
                    const int kept = painted.text.trimmed().size() - 1;
                    if (whole.contains(painted.box) && !painted.text.contains(Ellipsis)) {
                        // Whole, in a section shown in part.
                    } else if (!elidedAtEnd(painted, source, QRectF(shown))) {
                        problems.append(QStringLiteral("%1: section %2 text \"%3\" cut as \"%4\", not ended with \"…\" "
                                                       "within its section")
                                            .arg(describe(header, window))
                                            .arg(logical)
                                            .arg(shortened(source), painted.text));
                    } else if (ColumnFit::fitsColumns(header)
                               && kept < qMin(ColumnFit::TitleLettersKept, int(source.trimmed().size()))) {
                        problems.append(QStringLiteral("%1: section %2 text \"%3\" cut to a stub \"%4\" (fewer than its "
                                                       "first %5 letters)")
                                            .arg(describe(header, window))
                                            .arg(logical)
                                            .arg(shortened(source), painted.text)
                                            .arg(ColumnFit::TitleLettersKept));
                    }
                    break;
                }
            }
            problems.append(QStringLiteral("%1: section %2 text %3").arg(describe(header, window)).arg(logical).arg(cut));
            break;
        }
    }
}

// A widget that paints texts of its own data (a card host): what it cuts while it has room.
void checkPaintedTexts(QWidget* widget, const QWidget* window, QStringList& problems)
{
    if (widget->property("elidesText").toBool())
        return;
    const QRect shown = shownRect(widget, window);
    if (shown.isEmpty())
        return;
    TextPaintRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(), {});
    const QString cut = cardTextCut(recorder.texts(), recorder.pictures(), QRectF(shown), recorder.texts());
    if (!cut.isEmpty())
        problems.append(QStringLiteral("%1: text %2").arg(describe(widget, window), cut));
}

void checkTexts(QWidget* widget, const QWidget* window, QStringList& problems)
{
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
        checkFit(label, window, label->text(), problems);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        checkFit(button, window, button->text(), problems);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        checkFit(group, window, group->title(), problems);
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable())
        checkFit(combo, window, combo->currentText(), problems);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        checkLineEditStart(edit, window, problems);
    else if (auto* header = qobject_cast<QHeaderView*>(widget))
        checkHeader(header, window, problems);
    else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        checkItemView(view, window, problems);
    else if (!qobject_cast<QAbstractScrollArea*>(widget) && !isScrollViewport(widget))
        checkPaintedTexts(widget, window, problems);
}

// Widgets made of parts that place their parts themselves, over one another where they mean to.
bool placesOwnParts(const QWidget* widget)
{
    return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QTabBar*>(widget);
}

bool takesPart(const QWidget* widget)
{
    // A dialog's size grip sits over its corner by design.
    return widget->isVisible() && !widget->isWindow() && !widget->geometry().isEmpty()
        && !qobject_cast<const QFocusFrame*>(widget) && !qobject_cast<const QRubberBand*>(widget)
        && !qobject_cast<const QSizeGrip*>(widget);
}

void checkOverlaps(const QWidget* parent, const QWidget* window, QStringList& problems)
{
    if (placesOwnParts(parent))
        return;
    QList<const QWidget*> children;
    for (const QObject* object : parent->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child && takesPart(child))
            children.append(child);
    }
    for (int i = 0; i < children.size(); ++i) {
        for (int j = i + 1; j < children.size(); ++j) {
            if (children[i]->geometry().intersects(children[j]->geometry()))
                problems.append(QStringLiteral("%1 overlaps %2").arg(describe(children[i], window), describe(children[j], window)));
        }
    }
}

void walk(QWidget* widget, QWidget* window, QStringList& problems)
{
    checkTexts(widget, window, problems);
    checkOverlaps(widget, window, problems);
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && child->isVisible() && !child->isWindow())
            walk(child, window, problems);
    }
}

// A dialog is as wide as the programs make it for its title (ReadableTexts), within its screen.
void checkTitleRoom(QWidget* window, QStringList& problems)
{
    const int wanted = ReadableTexts::widthForTitle(window);
    if (window->width() < wanted) {
        problems.append(QStringLiteral("%1: the title \"%2\" needs %3 pixels of title bar")
                            .arg(describe(window, window), shortened(window->windowTitle()))
                            .arg(wanted));
    }
}

QString describeRect(const QRect& rect)
{
    return QStringLiteral("%1,%2 (%3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// A window's frame, title bar included, lies on the available area of its screen, and so does its
// smallest size: what it cannot show there scrolls (WindowPlacement).
void checkOnScreen(QWidget* window, QStringList& problems)
{
    if (!window->isWindow() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect available = WindowPlacement::availableAreaOf(window);
    if (available.isEmpty())
        return;
    const QMargins frame = WindowPlacement::frameMarginsOf(window);
    const QRect framed = WindowPlacement::frameOf(window);
    if (!available.contains(framed)) {
        problems.append(QStringLiteral("%1: its frame %2 reaches past the screen's available area %3")
                            .arg(describe(window, window), describeRect(framed), describeRect(available)));
    }
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(frame);
    if (least.width() > available.width() || least.height() > available.height()) {
        problems.append(QStringLiteral("%1: its smallest frame %2x%3 is larger than the screen's available area %4")
                            .arg(describe(window, window))
                            .arg(least.width())
                            .arg(least.height())
                            .arg(describeRect(available)));
    }
}

struct LabelText
{
    const QLabel* label;
    QString text;
    QRectF box; // in the window's coordinates
};

void collectLabelTexts(QWidget* widget, QWidget* window, QList<LabelText>& texts)
{
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
        const QRect shown = shownRect(label, window);
        const QPointF at = label->mapTo(window, QPoint());
        for (const PaintedText& painted : paintedTexts(label, {})) {
            if (QRectF(shown).intersects(painted.box))
                texts.append({label, painted.text, painted.box.translated(at)});
        }
    }
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && child->isVisible() && !child->isWindow())
            collectLabelTexts(child, window, texts);
    }
}

// The room a layout leaves between two widgets side by side.
int layoutSpacing(const QWidget* widget)
{
    const int spacing = widget->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, widget);
    return spacing >= 0 ? spacing
                        : widget->style()->layoutSpacing(QSizePolicy::Label, QSizePolicy::Label, Qt::Horizontal,
                              nullptr, widget);
}

// Texts of labels side by side read as one where they run together: two labels' texts on one line
// keep at least a layout's spacing apart, in any language (headers over panes beside each other, a
// caption beside its value).
void checkLabelsApart(QWidget* window, QStringList& problems)
{
    QList<LabelText> texts;
    collectLabelTexts(window, window, texts);
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = 0; j < texts.size(); ++j) {
            const LabelText& left = texts.at(i);
            const LabelText& right = texts.at(j);
            if (left.label == right.label || left.box.left() > right.box.left())
                continue;
            const qreal shared = qMin(left.box.bottom(), right.box.bottom()) - qMax(left.box.top(), right.box.top());
            if (shared < qMin(left.box.height(), right.box.height()) / 2)
                continue;
            const qreal gap = right.box.left() - left.box.right();
            const int least = layoutSpacing(left.label);
            if (gap < least) {
                problems.append(QStringLiteral("%1: text \"%2\" runs into \"%3\" of %4 (%5 pixels apart)")
                                    .arg(describe(left.label, window), shortened(left.text), shortened(right.text),
                                        describe(right.label, window))
                                    .arg(gap, 0, 'f', 1));
            }
        }
    }
}

void collectCutFields(QWidget* widget, const QWidget* window, QStringList& cut)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    qreal beforeStart = 0;
    qreal pastEnd = 0;
    if (edit && !edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal
        && lineEditOverrun(edit, &beforeStart, &pastEnd) && (beforeStart > Slack || pastEnd > Slack)) {
        cut.append(QStringLiteral("%1: \"%2\" shows %3 pixels too few")
                       .arg(describe(edit, window), shortened(edit->text()))
                       .arg(qCeil(beforeStart + pastEnd)));
    }
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && child->isVisible() && !child->isWindow())
            collectCutFields(child, window, cut);
    }
}

} // namespace

QStringList layoutProblems(QWidget* window)
{
    QStringList problems;
    if (window && window->isVisible()) {
        checkTitleRoom(window, problems);
        walk(window, window, problems);
        checkLabelsApart(window, problems);
    }
    return problems;
}

QStringList screenProblems(QWidget* window)
{
    QStringList problems;
    if (window && window->isVisible())
        checkOnScreen(window, problems);
    return problems;
}

QSize roomOnScreen(const QWidget* window)
{
    const QMargins frame = WindowPlacement::frameMarginsOf(window);
    const QSize available = WindowPlacement::availableAreaOf(window).size();
    return available - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

QStringList cutFieldTexts(QWidget* window)
{
    QStringList cut;
    if (window && window->isVisible())
        collectCutFields(window, window, cut);
    return cut;
}

} // namespace GuiTest
