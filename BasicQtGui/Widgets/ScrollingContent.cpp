#include "BasicQtGui/Widgets/ScrollingContent.h"

#include <QFontMetrics>
#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// What a scrolling content keeps however small the screen: this many lines of text.
constexpr int LeastLines = 3;

} // namespace

ScrollingContent::ScrollingContent(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrollingContent"));
    setFrameShape(QFrame::NoFrame);
    // The fields inside take the focus, and the area scrolls to the one that has it.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(content);
}

ScrollingContent* ScrollingContent::wrap(QWidget* window, QLayout* buttonRow)
{
    QLayout* old = window->layout();
    Q_ASSERT_X(old && old->indexOf(buttonRow) >= 0, "ScrollingContent::wrap", "a row of the window's layout");
    old->removeItem(buttonRow);
    buttonRow->setParent(nullptr);
    const QMargins margins = old->contentsMargins();
    // Made in the window first: its widgets move within the window and keep their focus order.
    auto* content = new QWidget(window);
    // Takes the layout off the window, with the widgets it lays out.
    content->setLayout(old);
    old->setContentsMargins(0, 0, 0, 0);
    auto* area = new ScrollingContent(content, window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(margins);
    layout->addWidget(area, 1);
    layout->addLayout(buttonRow);
    return area;
}

QSize ScrollingContent::contentMinimum() const
{
    const QWidget* content = widget();
    if (!content)
        return QSize(0, 0);
    return content->minimumSizeHint().expandedTo(content->minimumSize()).expandedTo(QSize(0, 0));
}

QSize ScrollingContent::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const QWidget* content = widget();
    const QSize wanted = content ? content->sizeHint().expandedTo(contentMinimum()) : QSize(0, 0);
    return wanted + QSize(frame, frame);
}

QSize ScrollingContent::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize least = contentMinimum() + QSize(frame, frame);
    if (m_givenUp.isNull())
        return least;
    const QSize floor = QAbstractScrollArea::minimumSizeHint().expandedTo(
        QSize(0, LeastLines * fontMetrics().lineSpacing() + frame));
    if (m_givenUp.height() > 0)
        least.rwidth() += verticalScrollBar()->sizeHint().width();
    if (m_givenUp.width() > 0)
        least.rheight() += horizontalScrollBar()->sizeHint().height();
    return (least - m_givenUp.expandedTo(QSize(0, 0))).expandedTo(floor);
}

void ScrollingContent::giveUp(const QSize& lacking)
{
    const QSize given = lacking.expandedTo(QSize(0, 0));
    if (given == m_givenUp)
        return;
    m_givenUp = given;
    updateGeometry();
}
