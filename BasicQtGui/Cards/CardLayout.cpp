/*
 * Computes a row's edges and decides whether its element shows. An edge adds an offset, or an
 * element's current size, to the edge it refers to; left and top write straight into the element's
 * position. A pass fills the height, evaluates both axes, applies the stretch, then combines
 * limits, partners and missing anchors into the overflow flag.
 */
#include "BasicQtGui/Cards/CardLayout.h"

#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <cmath>

namespace {

// How far an element may pass its limit before it counts as overflowing: horizontally more than
// 3 pixels; vertically its bottom edge must stay at least a pixel above the limit.
constexpr float kHorizontalTolerance = 3.0f;
// With a limit of 40, a bottom edge at 39 fits and one at 39.5 overflows.
constexpr float kVerticalTolerance = -1.0f;
// The gap a stretched element keeps before its target.
constexpr float kStretchGap = 3.0f;

} // namespace

namespace CardLayout {

float scaled(float extent, float newBase, float oldBase)
{
    // A zero base gives no ratio, so the extent stays unchanged.
    return oldBase == 0 ? extent : extent * newBase / oldBase;
}

} // namespace CardLayout

void CardLayoutState::setOffset(float offset)
{
    m_offset = offset;
    // Drops a bound size, so an edge that was derived from the opposite one can be anchored
    // itself.
    m_offsetSource = nullptr;
    // A magnitude of exactly 1 is still a fraction, meaning the whole extent and not one pixel.
    m_absolute = std::fabs(offset) > 1.0f;
}

void CardLayoutState::bindOffset(const float* source, bool subtract)
{
    m_offsetSource = source;
    m_subtractSource = subtract;
}

void CardLayoutState::evaluate(int extent)
{
    // A zero extent keeps the last scale for fractional offsets.
    if (extent != 0)
        m_scale = float(extent);
    const float base = m_reference ? m_reference->value() : 0.0f;
    if (m_offsetSource)
        *m_target = m_subtractSource ? base - *m_offsetSource : base + *m_offsetSource;
    else
        *m_target = m_absolute ? base + m_offset : base + m_scale * m_offset;
}

CardLayoutRow::CardLayoutRow(std::unique_ptr<ViewWidgetBase> owned)
    : element(std::move(owned))
{
    left.setTarget(element->xField());
    top.setTarget(element->yField());
    element->setVisible(false);
}

// Defined where ViewWidgetBase is a complete type, as deleting the element requires.
CardLayoutRow::~CardLayoutRow() = default;

void CardLayoutRow::layOut()
{
    if (!frame)
        return;
    const float frameWidth = frame->right.value() - frame->left.value();
    const float frameHeight = frame->bottom.value() - frame->top.value();
    // Comes first because keeping proportions changes the width that the horizontal edges depend
    // on.
    if (fillHeight)
        fillFrameHeight(frameHeight);
    const bool overHorizontally = layOutHorizontally(frameWidth);
    const bool overVertically = layOutVertically(frameHeight);
    // The new width reaches the opposite edge only in the next pass; overflow below still uses the
    // old one.
    if (stretch)
        applyStretch();
    overflow = overHorizontally || overVertically || !partnersAllowShowing() || !horizontalSet || !verticalSet;
    if (overflowPartner && !overflow)
        overflowPartner->setVisible(false);
    element->setVisible(enabled && shownByLayout());
}

bool CardLayoutRow::layOutHorizontally(float frameWidth)
{
    const int extent = int(frameWidth);
    if (fromLeft) {
        // The anchored edge goes first because the other is computed from it.
        left.evaluate(extent);
        right.evaluate(extent);
        return horizontalLimit && right.value() - horizontalLimit->value() > kHorizontalTolerance;
    }
    right.evaluate(extent);
    left.evaluate(extent);
    return horizontalLimit && horizontalLimit->value() - left.value() > kHorizontalTolerance;
}

bool CardLayoutRow::layOutVertically(float frameHeight)
{
    const int extent = int(frameHeight);
    if (fromTop) {
        top.evaluate(extent);
        bottom.evaluate(extent);
        return verticalLimit && bottom.value() - verticalLimit->value() > kVerticalTolerance;
    }
    bottom.evaluate(extent);
    top.evaluate(extent);
    return verticalLimit && verticalLimit->value() - top.value() > kVerticalTolerance;
}

void CardLayoutRow::fillFrameHeight(float frameHeight)
{
    const float newHeight = frameHeight - 2 * CardLayout::kFillMargin;
    if (element->sizeMode() == ViewWidgetBase::KeepProportions)
        element->setWidth(CardLayout::scaled(element->width(), newHeight, element->height()));
    element->setHeight(newHeight);
}

void CardLayoutRow::applyStretch()
{
    if (!stretchTarget)
        return;
    // A left edge at 10 and a target at 200 give a width of 187.
    const float newWidth = fromLeft ? std::fabs(stretchTarget->value() - left.value() - kStretchGap)
                                    : std::fabs(right.value() - stretchTarget->value() - kStretchGap);
    if (element->sizeMode() == ViewWidgetBase::KeepProportions)
        element->setHeight(CardLayout::scaled(element->height(), newWidth, element->width()));
    element->setWidth(newWidth);
}

bool CardLayoutRow::partnersAllowShowing() const
{
    bool allowed = true;
    // A partner in a later row may still have its visibility from the previous pass.
    if (hideWhenShown)
        allowed = !hideWhenShown->isVisible();
    if (showOnlyWith)
        allowed = allowed && showOnlyWith->isVisible();
    return allowed;
}
