#pragma once

#include "BasicQtGui/Cards/CardLayout.h"

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QMouseEvent;
class QPainter;
class QWidget;
class ViewWidgetBase;

// A card painted into a host widget (a list view's row, a label) from elements (ViewPixmap,
// ViewButton, ViewProgressBar, TextColumn, TextString), one layout row per element in creation
// order. A subclass creates its elements once (createElement), anchors them for a rectangle in
// layoutElements, fills their texts itself and calls paint whenever its host paints.
//
// Layout: each element's edges are anchors computed from the card's edges or from other
// elements' edges; a pass then decides, row by row, whether the element fits (it is hidden when
// its right edge passes its horizontal limit by more than 3 pixels, when its bottom edge comes
// closer than 1 pixel to its vertical limit, when a visibility partner says so, or when it was
// not anchored on both axes) and shows alternatives. A card whose elements match an already laid
// out card (the model) copies that card's placement instead: one placeRelativeTo per element,
// which is how a list view paints many cards quickly.
//
// Operations that take an element ignore a null one, or one that is not this card's; those that
// take two ignore the call when either is. Main thread only: cards are laid out and painted from
// their hosts' paint and mouse handlers.
class BaseCard : public QObject
{
    Q_OBJECT

public:
    // The element kinds of createElement.
    enum ElementKind {
        PixmapElement = 0,
        ButtonElement = 1,
        ProgressBarElement = 2,
        TextColumnElement = 3,
        TextStringElement = 4,
    };
    // The sides of anchor.
    enum Side { LeftSide = 0, RightSide = 1, TopSide = 2, BottomSide = 3 };

    explicit BaseCard(QObject* parent = nullptr);
    ~BaseCard() override;

    // setFontSize with the line height of the painter's font, setTextFont with the painter's font,
    // setGeometry(rect, model), then every element's paint in row order.
    virtual void paint(QPainter* painter, const QRect& rect, BaseCard* model = nullptr);
    // One layout pass. With a model: false, changing nothing, when the model has other elements;
    // else each element takes the model element's placement moved by the offset between the two
    // rectangles, and is shown when the model's layout showed it and this card's row is enabled.
    virtual bool relayout(const QRect& rect, BaseCard* model);
    // The same number of elements.
    virtual bool hasSameElements(const BaseCard* other) const;
    // Builds an element of the kind for the host and appends its row (the element starts hidden);
    // null, with no row, for an unknown kind. Subclasses connect the element to the host's
    // signals (CardHostProtocol.h).
    virtual ViewWidgetBase* createElement(int kind, QWidget* host);
    // The subclass anchors its elements for this rectangle.
    virtual void layoutElements(const QRect& rect) = 0;
    // Enables or disables the element's row: a disabled row is never shown.
    virtual void setElementVisible(ViewWidgetBase* element, bool visible);
    // The element's horizontal limit becomes the other's left edge (element anchored from the
    // left) or right edge (from the right).
    virtual void limitRightBy(ViewWidgetBase* element, ViewWidgetBase* other);
    // The element's vertical limit becomes the other's top edge (anchored from the top) or bottom
    // edge (from the bottom).
    virtual void limitBottomBy(ViewWidgetBase* element, ViewWidgetBase* other);
    // The element may show only while the other is visible.
    virtual void showOnlyWith(ViewWidgetBase* element, ViewWidgetBase* other);
    // The element may show only while the other is not visible.
    virtual void hideWhenShown(ViewWidgetBase* element, ViewWidgetBase* other);
    // Anchors one side of the element `offset` away from the card's edge or, given relativeTo,
    // from relativeTo's facing edge: left edge = reference's right edge + offset; right edge =
    // reference's left edge - offset; likewise top and bottom. An offset of magnitude at most 1 is
    // a fraction of the card's width (left, right) or height (top, bottom). Anchoring from the left
    // makes the card's right edge the horizontal limit, from the right its left edge, from the top
    // its bottom edge and from the bottom its top edge. Other sides do nothing.
    virtual void anchor(ViewWidgetBase* element, int side, float offset, ViewWidgetBase* relativeTo);
    // While the element fits, the partner is hidden.
    virtual void setOverflowPartner(ViewWidgetBase* element, ViewWidgetBase* partner);
    // Shows the element (while its row is enabled) even when it overflows.
    virtual void setKeepVisible(ViewWidgetBase* element, bool keepVisible);
    // The element fills the card's height less 3 pixels at the top and at the bottom.
    virtual void anchorToBottom(ViewWidgetBase* element);
    // The element's width follows the distance, less 3 pixels, to the other element (null: the
    // card's far edge); set now and kept up by every layout pass.
    virtual void stretchTo(ViewWidgetBase* element, ViewWidgetBase* other);
    virtual QRect geometry() const;
    // Stores the rectangle and relayouts with the model; without a model also layoutElements and
    // two more passes, so stretched widths and rows that depend on later rows take effect.
    virtual void setGeometry(const QRect& rect, BaseCard* model);
    // The line height of the painter's font at each paint; the base ignores it.
    virtual void setFontSize(int lineHeight);
    // The font the card's texts are drawn in (from the painter's font, at the weight each element
    // draws with), so a layout can size elements to their texts; the application font until set.
    void setTextFont(const QFont& font) { m_textFont = font; }
    const QFont& textFont() const { return m_textFont; }
    // Whether the mouse changed the card's look, so the host repaints; the base answers false.
    virtual bool hitTest(QMouseEvent* event);
    // "<undefined>" until a subclass sets one.
    virtual QString cardId() const;

    // Card views keep here whether they have shown the card; the card itself never touches it.
    bool shown = false;

    int elementCount() const { return int(m_rows.size()); }
    // The element of the row; null outside the rows.
    ViewWidgetBase* element(int row) const;
    // Whether the last layout pass found the row's element overflowing.
    bool rowOverflows(int row) const;

protected:
    void setCardId(const QString& id) { m_cardId = id; }

    // The placed flag: false at construction and never read or written by BaseCard; a subclass
    // may keep here that it has placed its elements (the job card anchors only once).
    bool m_placed = false;

private:
    CardLayoutRow* rowOf(const ViewWidgetBase* element) const;

    CardFrame m_frame;
    QRect m_geometry;
    QFont m_textFont;
    std::vector<std::unique_ptr<CardLayoutRow>> m_rows;
    QString m_cardId;
};
