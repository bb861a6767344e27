#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QStringList>

class QMouseEvent;
class QPainter;
class QRect;
class QWidget;

// One painted part of a card: a light object with a floating-point rectangle in its host widget's
// pixel space that paints itself with a QPainter and answers the mouse and tool-tip events its host
// forwards (the host protocol is in CardHostProtocol.h). Elements hold no widgets; the card that
// creates them owns them (BaseCard) and its anchor layout positions them.
//
// Whenever an element needs an integer rectangle it truncates each float towards zero. An element
// whose width or height is 0 or less draws nothing and computes nothing.
//
// Main thread only; the host widget must outlive its elements.
class ViewWidgetBase : public QObject
{
    Q_OBJECT

public:
    // Size modes: how the layout and the texts change an element's extents.
    enum SizeMode {
        FixedSize = 0,
        KeepProportions = 1, // the layout scales the other extent when it stretches or fills one
        SizeFollowsText = 2, // setText sets the size from the font metrics
    };

    explicit ViewWidgetBase(QWidget* host, float width, float height);
    ~ViewWidgetBase() override;

    virtual void setSizeMode(int mode);
    // Stores both extents directly (a column does not pass this width on to its continuation).
    virtual void setSize(float width, float height);
    virtual void setWidth(float width);
    virtual void setHeight(float height);
    virtual QSize size() const;
    virtual void setPosition(float x, float y);
    // Takes the other's position moved by (dx, dy) and, unless this element keeps its own size,
    // the other's extents through setWidth and setHeight. False for a null element.
    virtual bool placeRelativeTo(const ViewWidgetBase* other, int dx, int dy);
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;
    // Nothing is painted with a null painter or while the element is invisible.
    virtual void paint(QPainter* painter) = 0;
    // The caller keeps the terms alive; false when this kind does not highlight.
    virtual bool setHighlightTerms(const QStringList* terms);
    // Pairs a text column with the column that continues it; other kinds ignore it.
    virtual void setContinuation(ViewWidgetBase* other);
    // Hover bookkeeping for the event's position; true when the hovered state changed. While a
    // press is armed, coming back inside shows the pressed look again; leaving clears it.
    virtual bool updateHover(QMouseEvent* event);
    // Whether the element has something to show (each kind says what that is).
    virtual bool testContent() const;
    virtual bool isEnabled() const;

    // A disabled button does not click and a disabled link is drawn grey.
    void setEnabled(bool enabled) { m_enabled = enabled; }

    int sizeMode() const { return m_sizeMode; }
    float x() const { return m_x; }
    float y() const { return m_y; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    // The element's own visible flag, whatever a kind's isVisible() adds to it.
    bool visibleFlag() const { return m_visible; }
    int rowIndex() const { return m_rowIndex; }
    void setRowIndex(int index) { m_rowIndex = index; }
    bool isHovered() const { return m_hovered; }
    bool showsPressed() const { return m_pressedLook; }
    bool isPressArmed() const { return m_pressArmed; }
    // When set, placeRelativeTo copies only the position (a continuation column keeps its size).
    bool keepsOwnSize() const { return m_keepOwnSize; }
    QWidget* host() const { return m_host; }

    // Strictly inside: a point on the left or top edge (or on the far edges) is outside.
    bool contains(const QPoint& point) const;
    bool contains(int px, int py) const { return contains(QPoint(px, py)); }
    // The integer rectangle of the element.
    QRect rect() const;
    // Both extents are above 0, so there is something to paint or measure.
    bool hasArea() const { return m_width > 0 && m_height > 0; }

    // The layout binds its anchors to these fields.
    float* xField() { return &m_x; }
    float* yField() { return &m_y; }
    const float* widthField() const { return &m_width; }
    const float* heightField() const { return &m_height; }

    // The event's position truncated to whole pixels, as elements test it.
    static QPoint eventPoint(const QMouseEvent* event);

signals:
    // A tool-tip text for the host; empty clears it. Emitted by the kinds that answer tool tips.
    void toolTipStr(const QString& text);

protected:
    void setKeepOwnSize(bool keep) { m_keepOwnSize = keep; }
    void setPressedLook(bool pressed) { m_pressedLook = pressed; }
    void setPressArmed(bool armed) { m_pressArmed = armed; }
    void setHovered(bool hovered) { m_hovered = hovered; }

private:
    int m_sizeMode = FixedSize;
    bool m_visible = true;
    bool m_enabled = true;
    float m_x = 0;
    float m_y = 0;
    float m_width = 0;
    float m_height = 0;
    int m_rowIndex = -1;
    bool m_hovered = false;
    bool m_pressedLook = false;
    bool m_pressArmed = false;
    bool m_keepOwnSize = false;
    QWidget* m_host = nullptr;
};
