/*
 * Keeps a card's element rows and places them by computing or by copying. Anchoring calls record
 * references, limits and flags in an element's row, and a layout pass turns these into positions.
 * Without a model, rows are laid out in order, so an edge that refers to a later row sees that
 * row's value from the pass before. With a model, placements are copied row by row. Anchor an
 * element before limiting or stretching it, because those calls read the side it hangs from.
 */
#include "BasicQtGui/Cards/BaseCard.h"

#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "BasicQtGui/Cards/ViewProgressBar.h"

#include <QPainter>

#include <cmath>

namespace {

std::unique_ptr<ViewWidgetBase> makeElement(int kind, QWidget* host)
{
    switch (kind) {
    case BaseCard::PixmapElement:
        return std::make_unique<ViewPixmap>(host);
    case BaseCard::ButtonElement:
        return std::make_unique<ViewButton>(host);
    case BaseCard::ProgressBarElement:
        return std::make_unique<ViewProgressBar>(host);
    case BaseCard::TextColumnElement:
        return std::make_unique<TextColumn>(host);
    case BaseCard::TextStringElement:
        return std::make_unique<TextString>(host);
    default:
        return nullptr;
    }
}

} // namespace

BaseCard::BaseCard(QObject* parent)
    : QObject(parent)
    , m_cardId(QStringLiteral("<undefined>"))
{
}

BaseCard::~BaseCard() = default;

void BaseCard::paint(QPainter* painter, const QRect& rect, BaseCard* model)
{
    if (!painter)
        return;
    // The font must be set before setGeometry, because layoutElements runs inside it and may
    // measure texts.
    setFontSize(painter->fontMetrics().height());
    setTextFont(painter->font());
    setGeometry(rect, model);
    for (const auto& row : m_rows)
        row->element->paint(painter);
}

bool BaseCard::relayout(const QRect& rect, BaseCard* model)
{
    if (!model) {
        m_frame.left.setValue(float(rect.left()));
        // QRect::right() is left + width - 1, hence the added 1: a rectangle at 10 with width 200
        // gives 209, and the frame runs from 10 to 210.
        m_frame.right.setValue(float(rect.right() + 1));
        m_frame.top.setValue(float(rect.top()));
        m_frame.bottom.setValue(float(rect.bottom() + 1));
        for (const auto& row : m_rows) {
            row->frame = &m_frame;
            row->layOut();
        }
        return true;
    }
    if (!hasSameElements(model))
        return false;
    // The shift is taken between the cards: a model at top 40 and a rectangle at top 120 give 80.
    const int dx = rect.left() - model->m_geometry.left();
    const int dy = rect.top() - model->m_geometry.top();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CardLayoutRow& modelRow = *model->m_rows[i];
        CardLayoutRow& row = *m_rows[i];
        row.element->setVisible(row.enabled && modelRow.shownByLayout());
        row.element->placeRelativeTo(modelRow.element.get(), dx, dy);
    }
    return true;
}

bool BaseCard::hasSameElements(const BaseCard* other) const
{
    // Kinds are not compared. relayout indexes the model's rows by this card's count, so an
    // override must still refuse a model with fewer rows.
    return other && other->m_rows.size() == m_rows.size();
}

ViewWidgetBase* BaseCard::createElement(int kind, QWidget* host)
{
    std::unique_ptr<ViewWidgetBase> element = makeElement(kind, host);
    if (!element)
        return nullptr;
    element->setRowIndex(int(m_rows.size()));
    // Rows are held by pointer so their addresses survive vector growth; other rows' anchors and
    // limits point into them.
    m_rows.push_back(std::make_unique<CardLayoutRow>(std::move(element)));
    return m_rows.back()->element.get();
}

void BaseCard::setElementVisible(ViewWidgetBase* element, bool visible)
{
    if (CardLayoutRow* row = rowOf(element))
        row->enabled = visible;
}

// Call this after anchor, which sets the fromLeft flag read here and resets the limit to the
// card's edge.
void BaseCard::limitRightBy(ViewWidgetBase* element, ViewWidgetBase* other)
{
    CardLayoutRow* row = rowOf(element);
    const CardLayoutRow* otherRow = rowOf(other);
    if (row && otherRow)
        row->horizontalLimit = row->fromLeft ? &otherRow->left : &otherRow->right;
}

void BaseCard::limitBottomBy(ViewWidgetBase* element, ViewWidgetBase* other)
{
    CardLayoutRow* row = rowOf(element);
    const CardLayoutRow* otherRow = rowOf(other);
    if (row && otherRow)
        row->verticalLimit = row->fromTop ? &otherRow->top : &otherRow->bottom;
}

void BaseCard::showOnlyWith(ViewWidgetBase* element, ViewWidgetBase* other)
{
    CardLayoutRow* row = rowOf(element);
    if (row && rowOf(other))
        row->showOnlyWith = other;
}

void BaseCard::hideWhenShown(ViewWidgetBase* element, ViewWidgetBase* other)
{
    CardLayoutRow* row = rowOf(element);
    if (row && rowOf(other))
        row->hideWhenShown = other;
}

// One side per axis counts, and a later call replaces an earlier one: it sets that edge and
// derives the opposite one from the element's size. In a card from 0 to 200, an element 40 wide
// with offset 5 spans 5 to 45 from LeftSide and 155 to 195 from RightSide.
void BaseCard::anchor(ViewWidgetBase* element, int side, float offset, ViewWidgetBase* relativeTo)
{
    CardLayoutRow* row = rowOf(element);
    const CardLayoutRow* other = rowOf(relativeTo);
    if (!row || (relativeTo && !other))
        return;
    switch (side) {
    case LeftSide:
        row->left.setOffset(offset);
        row->left.setReference(other ? &other->right : &m_frame.left);
        row->right.bindOffset(element->widthField(), false);
        row->right.setReference(&row->left);
        row->fromLeft = true;
        row->horizontalSet = true;
        row->horizontalLimit = &m_frame.right;
        break;
    case RightSide:
        row->right.setOffset(-offset);
        row->right.setReference(other ? &other->left : &m_frame.right);
        row->left.bindOffset(element->widthField(), true);
        row->left.setReference(&row->right);
        row->fromLeft = false;
        row->horizontalSet = true;
        row->horizontalLimit = &m_frame.left;
        break;
    case TopSide:
        row->top.setOffset(offset);
        row->top.setReference(other ? &other->bottom : &m_frame.top);
        row->bottom.bindOffset(element->heightField(), false);
        row->bottom.setReference(&row->top);
        row->fromTop = true;
        row->verticalSet = true;
        row->verticalLimit = &m_frame.bottom;
        break;
    case BottomSide:
        row->bottom.setOffset(-offset);
        row->bottom.setReference(other ? &other->top : &m_frame.bottom);
        row->top.bindOffset(element->heightField(), true);
        row->top.setReference(&row->bottom);
        row->fromTop = false;
        row->verticalSet = true;
        row->verticalLimit = &m_frame.top;
        break;
    default:
        break;
    }
}

// The partner should sit in an earlier row; a later one sets its own visibility afterwards in the
// same pass and undoes the hiding.
void BaseCard::setOverflowPartner(ViewWidgetBase* element, ViewWidgetBase* partner)
{
    CardLayoutRow* row = rowOf(element);
    if (row && rowOf(partner))
        row->overflowPartner = partner;
}

void BaseCard::setKeepVisible(ViewWidgetBase* element, bool keepVisible)
{
    if (CardLayoutRow* row = rowOf(element))
        row->keepVisible = keepVisible;
}

// The top edge hangs from the card's top, and each pass sets the height. With a frame from 0 to 40
// and a margin of 3, the height is 34 and the bottom edge 37, within the limit.
void BaseCard::anchorToBottom(ViewWidgetBase* element)
{
    CardLayoutRow* row = rowOf(element);
    if (!row)
        return;
    row->top.setOffset(CardLayout::kFillMargin);
    row->top.setReference(&m_frame.top);
    row->bottom.bindOffset(element->heightField(), false);
    row->bottom.setReference(&row->top);
    row->fromTop = true;
    row->verticalSet = true;
    row->verticalLimit = &m_frame.bottom;
    row->fillHeight = true;
}

// Sizes the element at once from the edge values of the last pass, without the 3 pixel gap; later
// passes recompute the width with the gap.
void BaseCard::stretchTo(ViewWidgetBase* element, ViewWidgetBase* other)
{
    CardLayoutRow* row = rowOf(element);
    const CardLayoutRow* otherRow = rowOf(other);
    if (!row || (other && !otherRow))
        return;
    float newWidth = 0;
    if (row->fromLeft) {
        row->stretchTarget = otherRow ? &otherRow->left : &m_frame.right;
        newWidth = std::fabs(row->stretchTarget->value() - element->x());
    } else {
        row->stretchTarget = otherRow ? &otherRow->right : &m_frame.left;
        newWidth = std::fabs(row->right.value() - row->stretchTarget->value());
    }
    // The height goes first because the ratio needs the old width: 40 by 20 stretched to 80
    // becomes 80 by 40.
    if (element->sizeMode() == ViewWidgetBase::KeepProportions)
        element->setHeight(CardLayout::scaled(element->height(), newWidth, element->width()));
    element->setWidth(newWidth);
    row->stretch = true;
}

QRect BaseCard::geometry() const
{
    return m_geometry;
}

void BaseCard::setGeometry(const QRect& rect, BaseCard* model)
{
    m_geometry = rect;
    // Loads the frame's edges first, so that stretchTo calls made in layoutElements measure
    // against the new rectangle.
    relayout(rect, model);
    if (model)
        return;
    layoutElements(rect);
    // The first pass applies stretched widths after computing edges; the second lets the opposite
    // edges, and rows that refer to later rows, pick them up.
    relayout(rect, nullptr);
    relayout(rect, nullptr);
}

void BaseCard::setFontSize(int)
{
}

bool BaseCard::hitTest(QMouseEvent*)
{
    return false;
}

QString BaseCard::cardId() const
{
    return m_cardId;
}

ViewWidgetBase* BaseCard::element(int row) const
{
    if (row < 0 || row >= elementCount())
        return nullptr;
    return m_rows[size_t(row)]->element.get();
}

bool BaseCard::rowOverflows(int row) const
{
    if (row < 0 || row >= elementCount())
        return false;
    // Placement from a model leaves this flag alone, so it reflects the last pass this card
    // computed itself.
    return m_rows[size_t(row)]->overflow;
}

// Looks the row up by the element's own index; the pointer comparison rejects another card's
// element with the same index. The element must still exist, since its index is read.
CardLayoutRow* BaseCard::rowOf(const ViewWidgetBase* element) const
{
    if (!element)
        return nullptr;
    const int index = element->rowIndex();
    if (index < 0 || index >= elementCount() || m_rows[size_t(index)]->element.get() != element)
        return nullptr;
    return m_rows[size_t(index)].get();
}
