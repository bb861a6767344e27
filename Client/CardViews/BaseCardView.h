#pragma once

#include <QString>
#include <QTreeView>

class QMouseEvent;

namespace Client09 {

// The tree view both card views derive from (jobs, messages): one painted card per row, drawn by
// the item delegate, with no header, no branches and rows sorted once by column 0 descending.
//
// It is the cards' host (CardHostProtocol.h): mouse presses and releases are relayed as signals
// to the card buttons while forwardMouseButtons is set, double-clicks always (the cards decide
// whether the point is theirs), tool-tip requests with the last mouse position; the texts the
// elements answer become the viewport's tool tip, as plain text. Points are in viewport
// coordinates, where the cards are painted.
//
// Every paint pass tells the cards manager which cards it showed: the rows painted, found from the
// top of the viewport down, mark their cards; the manager then drops the other cards (also those
// of the other card view) and publishes the ids. With no rows the view paints its empty text.
// Destroying the view drops the cards painted into it. Main thread only.
class BaseCardView : public QTreeView
{
    Q_OBJECT

public:
    // The role under which each row answers its card's id: JobIdRole of the job models, the
    // message key of the message models.
    static constexpr int CardIdRole = Qt::UserRole;

    explicit BaseCardView(QWidget* pane);
    ~BaseCardView() override;

    // While set (the default), presses and releases reach the card buttons.
    bool forwardMouseButtons = true;

    QWidget* pane() const { return m_pane; }

signals:
    void toolTip(int x, int y);
    void mouseDoubleClick(QMouseEvent* event);
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    // Declared for the card elements; the view itself does not raise it.
    void mouseMove(QMouseEvent* event);

public slots:
    void toolTipStr(const QString& text);

protected:
    // Hands the current search to the delegate before the cards are painted.
    virtual void updateSearchHighlight() = 0;
    // What to paint while the model has no rows; empty paints nothing.
    virtual QString emptyText() const = 0;

    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Repaints, then raises the signal with the event while buttons are forwarded, and repaints.
    void relayButton(QMouseEvent* event, void (BaseCardView::*signal)(QMouseEvent*));
    // Marks the cards of the rows inside the viewport as shown.
    void markVisibleCards() const;
    void paintEmptyText();

    QWidget* m_pane;
    int m_mouseX = 0;
    int m_mouseY = 0;
};

} // namespace Client09
