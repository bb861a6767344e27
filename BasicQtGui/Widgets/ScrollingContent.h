#pragma once

#include <QScrollArea>
#include <QSize>

// The part of a window that scrolls where its screen is too small for it, the window's buttons
// outside it so that they stay on the screen. A frameless scroll area around `content` that asks for
// the content's size and least size, so that where the screen has the room the window is what it
// would be without it; where the window's least size does not fit the available area of its screen,
// WindowPlacement has the window's scrolling contents give up the room the screen lacks (down to a
// few lines of text), and they scroll. The content is resized with the area (widgetResizable).
class ScrollingContent : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollingContent(QWidget* content, QWidget* parent = nullptr);

    // Puts what the window's layout holds, but `buttonRow` (an item of it: the row of the window's
    // buttons), into a scrolling content: the window's layout becomes a vertical box of that content
    // and the row below it, with the old layout's margins. The window's widgets keep their names.
    static ScrollingContent* wrap(QWidget* window, QLayout* buttonRow);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Gives up this much of the least size the content needs (none gives it all back); no less than
    // a few lines are kept. Where height is given up, the width takes the vertical scroll bar.
    void giveUp(const QSize& lacking);
    QSize givenUp() const { return m_givenUp; }

private:
    QSize contentMinimum() const;

    QSize m_givenUp;
};
