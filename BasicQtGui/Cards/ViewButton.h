#pragma once

#include "BasicQtGui/Cards/CardTextSupport.h"
#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <QString>

class QPixmap;

// A painted button in one of four styles, with hover, press and click. Its mouse state runs
// idle -> (press inside) pressed and armed -> (release) idle; only a release inside an armed,
// visible and enabled button clicks. Leaving while pressed clears the pressed look but keeps the
// press armed, so coming back inside (updateHover) shows it pressed again.
//
// Every button built with a host is listed for that host, so a link under the mouse can give the
// host the pointing-hand cursor whichever of the host's links receives the move.
class ViewButton : public ViewWidgetBase
{
    Q_OBJECT

public:
    enum Type {
        FramedText = 0,
        RoundedGradient = 1, // lights up under the mouse
        Link = 2,
        Picture = 3,
    };

    explicit ViewButton(QWidget* host);
    ~ViewButton() override;

    void paint(QPainter* painter) override;

    void setType(int type) { m_type = type; }
    // The caller keeps the picture alive; null draws none.
    void setPixmap(const QPixmap* picture) { m_picture = picture; }
    void setToolTipText(const QString& text) { m_toolTipText = text; }
    // A link takes the extent of its caption in the application font.
    void setText(const QString& text);
    // The frame of a framed-text button.
    void setFramed(bool framed) { m_framed = framed; }

    int type() const { return m_type; }
    QString text() const { return m_caption; }
    QString toolTipText() const { return m_toolTipText; }
    const QPixmap* pixmap() const { return m_picture; }
    bool isFramed() const { return m_framed; }

signals:
    // Declared for hosts; the button itself never emits it.
    void redraw();
    void click();

public slots:
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    // Inside: clears the host's tool tip. A link also sets the host's cursor: the pointing hand
    // over any enabled link of the host, else the arrow.
    void mouseMove(QMouseEvent* event);
    // Inside a shown button: the tool-tip text; without one, the caption when it was last painted
    // shortened.
    void toolTip(int x, int y);

private:
    void paintFramedText(QPainter* painter);
    void paintRoundedGradient(QPainter* painter);
    void paintLink(QPainter* painter);
    void paintPicture(QPainter* painter);
    void updateHostCursor(const QPoint& point) const;

    int m_type = FramedText;
    QString m_caption;
    const QPixmap* m_picture = nullptr;
    QString m_toolTipText;
    bool m_framed = true;
    ElidedText m_shownCaption;
};
