#pragma once

#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <QPixmap>

// A picture scaled down into its box (enlarged only when asked to fill it) and centred there,
// optionally with a shadow
// frame: a soft grey outline offset to the lower right, and the picture moved one pixel up and
// left inside a thin dark frame.
//
// A scaled or shadowed picture is composed once per picture and size (CardPaintCache), so a list
// of cards blits it instead of scaling and stroking it on every repaint.
class ViewPixmap : public ViewWidgetBase
{
    Q_OBJECT

public:
    explicit ViewPixmap(QWidget* host);

    void paint(QPainter* painter) override;
    // True when it holds a picture.
    bool testContent() const override;

    // Keeps a copy of the picture (a null picture shows nothing).
    virtual void setPixmap(const QPixmap& picture);
    void setShadow(bool shadow) { m_shadow = shadow; }
    // A picture smaller than the box grows to fill it, keeping its proportions (a thumbnail; an
    // icon keeps its own size).
    void setFillsBox(bool fills) { m_fillsBox = fills; }

    const QPixmap& pixmap() const { return m_picture; }
    bool hasShadow() const { return m_shadow; }
    // Where the picture is drawn (before the shadow moves it); null without a picture or area.
    QRect pictureRect() const;

private:
    void paintComposed(QPainter* painter, const QRect& area) const;
    void compose(QPainter* painter, const QRect& area) const;

    QPixmap m_picture;
    bool m_shadow = false;
    bool m_fillsBox = false;
};
