#pragma once

#include <memory>

class ViewWidgetBase;

// One anchor of the card layout: an edge position computed from another anchor (its reference)
// plus an offset. An offset whose magnitude is at most 1 is a fraction of the extent the anchor
// was last evaluated with (the card's width or height); a larger one counts in pixels. The offset
// can instead be read from a size field of an element at each evaluation (always in pixels).
// The result goes to a target: an element's x or y, or the anchor's own value.
class CardLayoutState
{
public:
    CardLayoutState()
        : m_target(&m_value)
    {
    }
    CardLayoutState(const CardLayoutState&) = delete;
    CardLayoutState& operator=(const CardLayoutState&) = delete;

    void setTarget(float* target) { m_target = target; }
    // Null: the position is measured from 0.
    void setReference(const CardLayoutState* reference) { m_reference = reference; }
    // A fixed offset; it replaces a bound size.
    void setOffset(float offset);
    // The offset becomes the size read from `source` at each evaluation, added to the reference
    // or, for the near edge of an element anchored by its far edge, subtracted from it.
    void bindOffset(const float* source, bool subtract);
    // Sets the result directly (the card's frame edges).
    void setValue(float value) { *m_target = value; }

    // The current result (what was last written to the target).
    float value() const { return *m_target; }
    // The extent the last evaluation that passed one used; 1 before any.
    float scale() const { return m_scale; }

    // Computes the position; an extent of 0 keeps the previous scale.
    void evaluate(int extent);

private:
    const CardLayoutState* m_reference = nullptr;
    bool m_absolute = false;
    float m_scale = 1.0f;
    float m_offset = 0;
    const float* m_offsetSource = nullptr;
    bool m_subtractSource = false;
    float* m_target;
    float m_value = 0;
};

// The four edges of a card's rectangle, as anchors the rows refer to.
struct CardFrame
{
    CardLayoutState left;
    CardLayoutState right;
    CardLayoutState top;
    CardLayoutState bottom;
};

// The layout of one element: its four edge anchors, limits and visibility partners, and the
// result of the last pass (overflow). Owns the element.
struct CardLayoutRow
{
    explicit CardLayoutRow(std::unique_ptr<ViewWidgetBase> owned);
    ~CardLayoutRow();
    CardLayoutRow(const CardLayoutRow&) = delete;
    CardLayoutRow& operator=(const CardLayoutRow&) = delete;

    // One layout pass for this row; a row that was never given the card's frame is skipped.
    void layOut();
    // Whether the last pass left the element to be shown (before the row's enabled flag).
    bool shownByLayout() const { return keepVisible || !overflow; }

    std::unique_ptr<ViewWidgetBase> element;
    const CardFrame* frame = nullptr;
    CardLayoutState left;
    CardLayoutState right;
    CardLayoutState top;
    CardLayoutState bottom;
    const CardLayoutState* horizontalLimit = nullptr;
    const CardLayoutState* verticalLimit = nullptr;
    const CardLayoutState* stretchTarget = nullptr;
    const ViewWidgetBase* showOnlyWith = nullptr;
    const ViewWidgetBase* hideWhenShown = nullptr;
    ViewWidgetBase* overflowPartner = nullptr;
    bool fromLeft = false;
    bool fromTop = false;
    bool fillHeight = false;
    bool stretch = false;
    bool horizontalSet = false;
    bool verticalSet = false;
    bool enabled = true;
    bool overflow = false;
    bool keepVisible = false;

private:
    bool layOutHorizontally(float frameWidth);
    bool layOutVertically(float frameHeight);
    void fillFrameHeight(float frameHeight);
    void applyStretch();
    bool partnersAllowShowing() const;
};

namespace CardLayout {

// An element that fills the card's height keeps this many pixels free at the top and the bottom.
constexpr float kFillMargin = 3.0f;

// `extent` scaled by newBase / oldBase; unchanged when the old base is 0.
float scaled(float extent, float newBase, float oldBase);

} // namespace CardLayout
