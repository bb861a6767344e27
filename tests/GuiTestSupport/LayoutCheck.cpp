#include "tests/GuiTestSupport/LayoutCheck.h"

#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRubberBand>
#include <QSizeGrip>
#include <QTabBar>
#include <QTextDocumentFragment>

namespace GuiTest {

namespace {

// Glyph boxes reach a pixel past the cell they are laid out in with some fonts: forgiven.
constexpr qreal Slack = 1.0;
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

void checkFit(QWidget* widget, const QWidget* window, const QString& source, QStringList& problems)
{
    if (plainText(source).trimmed().isEmpty() || elidesOnPurpose(widget, source))
        return;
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

void checkLineEditStart(QLineEdit* edit, const QWidget* window, QStringList& problems)
{
    if (edit->text().isEmpty() || edit->echoMode() == QLineEdit::NoEcho)
        return;
    const QList<PaintedText> texts = paintedTexts(edit, {});
    if (texts.isEmpty())
        return;
    qreal left = texts.first().box.left();
    for (const PaintedText& painted : texts)
        left = qMin(left, painted.box.left());
    if (left < -Slack)
        problems.append(QStringLiteral("%1: the start of \"%2\" is scrolled out of sight")
                            .arg(describe(edit, window), shortened(edit->text())));
}

void checkHeader(QHeaderView* header, const QWidget* window, QStringList& problems)
{
    QAbstractItemModel* model = header->model();
    if (!model)
        return;
    const QRect room = shownRect(header, window) & header->viewport()->geometry();
    if (room.isEmpty())
        return;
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
        const QString source = model->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
        for (const PaintedText& painted : texts) {
            if (!section.contains(painted.box.center().toPoint()))
                continue;
            const QString cut = cutText(painted, source, QRectF(section & room));
            if (!cut.isEmpty()) {
                problems.append(QStringLiteral("%1: section %2 text %3").arg(describe(header, window)).arg(logical).arg(cut));
                break;
            }
        }
    }
}

void checkTexts(QWidget* widget, const QWidget* window, QStringList& problems)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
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

} // namespace

QStringList layoutProblems(QWidget* window)
{
    QStringList problems;
    if (window && window->isVisible())
        walk(window, window, problems);
    return problems;
}

} // namespace GuiTest
