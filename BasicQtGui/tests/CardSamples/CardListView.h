#pragma once

#include <QListView>

class BaseCard;
class SampleCardDelegate;

// A list view that hosts painted cards by the card host protocol: it hands its mouse events and
// tool-tip requests (in viewport coordinates) to the elements through its signals, shows the
// texts they answer as its tool tip, and repaints when the card under the mouse changes its hover
// state.
class CardListView : public QListView
{
    Q_OBJECT

public:
    explicit CardListView(QWidget* parent = nullptr);

    void setCardDelegate(SampleCardDelegate* delegate);

signals:
    void toolTip(int x, int y);
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);

public slots:
    void toolTipStr(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    BaseCard* cardAt(const QPoint& point) const;

    SampleCardDelegate* m_delegate = nullptr;
    BaseCard* m_hoveredCard = nullptr;
};
