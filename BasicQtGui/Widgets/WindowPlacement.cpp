#include "BasicQtGui/Widgets/WindowPlacement.h"

#include "BasicQtGui/Widgets/ApplicationFilter.h"
#include "BasicQtGui/Widgets/ScrollingContent.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace WindowPlacement {

namespace {

// The window's own smallest size before it was made to fit a screen: a larger screen gives it back.
constexpr const char* OwnMinimumSize = "windowPlacementOwnMinimumSize";
// The smallest size last given to fit a screen.
constexpr const char* FittedMinimumSize = "windowPlacementFittedMinimumSize";

bool hasFrame(const QWidget* window)
{
    if (!window || !window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::SubWindow:
        return false;
    default:
        return true;
    }
}

QMargins toldMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
        frame.bottom() - inside.bottom());
}

// A title bar is there once the window system has told of one.
bool frameTold(const QMargins& told)
{
    return told.top() > told.bottom();
}

bool leftAsItIs(const QWidget* window)
{
    return !hasFrame(window) || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// What the frame takes around the window, width and height.
QSize frameExtent(const QWidget* window)
{
    const QMargins margins = frameMarginsOf(window);
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void invalidateLayouts(QWidget* window)
{
    const auto layouts = window->findChildren<QLayout*>();
    for (QLayout* layout : layouts)
        layout->invalidate();
}

// What the window's layout cannot do without, once its scrolling contents gave up what the room
// lacks: first the room they took on a larger screen is given back, then each gives up what is still
// lacking.
QSize leastWithin(QWidget* window, QLayout* layout, const QSize& room)
{
    const auto areas = window->findChildren<ScrollingContent*>();
    for (ScrollingContent* area : areas)
        area->giveUp(QSize());
    invalidateLayouts(window);
    QSize least = layout->totalMinimumSize();
    for (ScrollingContent* area : areas) {
        const QSize lacking = (least - room).expandedTo(QSize(0, 0));
        if (lacking.isNull())
            break;
        if (!area->isVisibleTo(window))
            continue;
        area->giveUp(lacking);
        invalidateLayouts(window);
        least = layout->totalMinimumSize();
    }
    return least;
}

// The smallest size the window may have on its screen: its own where it fits the room the area
// leaves inside the frame; else no larger than the room, and no smaller than what its layout cannot
// do without. Where the layout needs more than the room, the scrolling contents give it up.
void fitMinimumSize(QWidget* window, const QRect& available)
{
    QLayout* layout = window->layout();
    if (layout && layout->sizeConstraint() == QLayout::SetNoConstraint)
        layout = nullptr;
    QSize own = window->minimumSize();
    // A smallest size an earlier fitting gave stands for the window's own; one its code set since is
    // its own.
    const QVariant fitted = window->property(FittedMinimumSize);
    const bool fittedBefore = fitted.isValid() && fitted.toSize() == own;
    if (fittedBefore) {
        own = window->property(OwnMinimumSize).toSize();
    } else if (layout && own == layout->totalMinimumSize()) {
        // The layout's, which follows what the content needs: the window has none of its own.
        own = QSize(0, 0);
    }
    const QSize room = (available.size() - frameExtent(window)).expandedTo(QSize(0, 0));
    QSize least(0, 0);
    if (layout) {
        least = leastWithin(window, layout, room);
        layout->activate();
    }
    QSize wanted = own;
    if (own.width() > room.width() || own.height() > room.height())
        wanted = own.boundedTo(room).expandedTo(least);
    else if (!fittedBefore)
        return;
    if (wanted == window->minimumSize())
        return;
    window->setProperty(OwnMinimumSize, own);
    window->setProperty(FittedMinimumSize, wanted);
    window->setMinimumSize(wanted);
}

void fitFrame(QWidget* window)
{
    if (leftAsItIs(window))
        return;
    const QRect available = availableAreaOf(window);
    if (available.isEmpty())
        return;
    fitMinimumSize(window, available);
    const QRect frame = frameOf(window);
    const QRect kept = keptOnScreen(frame, available);
    if (kept == frame)
        return;
    // The frame gives up what it must, the window inside it the same.
    const bool moved = window->testAttribute(Qt::WA_Moved);
    window->resize(window->size() - (frame.size() - kept.size()));
    window->move(kept.topLeft());
    // A dialog placed by nobody still centres itself over its parent as it shows next.
    if (!moved)
        window->setAttribute(Qt::WA_Moved, false);
}

// The top-level widget shown in the window, if any.
QWidget* widgetOf(const QWindow* window)
{
    const auto topLevels = QApplication::topLevelWidgets();
    for (QWidget* widget : topLevels) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

// Fits each window as it shows, after its own code has placed and sized it (its show event has run;
// the platform window is not mapped yet), and again as it is first exposed after that, when a window
// manager has told its frame.
class Watcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<QWindow*>(object); window && window->isTopLevel()) {
                if (QWidget* widget = widgetOf(window)) {
                    fitFrame(widget);
                    m_exposing.append(window);
                }
            }
        } else if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(object);
            if (window && window->isExposed() && m_exposing.removeAll(window) > 0) {
                if (QWidget* widget = widgetOf(window))
                    fitFrame(widget);
            }
        } else if (event->type() == QEvent::Hide) {
            m_exposing.removeAll(qobject_cast<QWindow*>(object));
        }
        m_exposing.removeAll(nullptr);
        return false;
    }

private:
    // Windows shown and not exposed since.
    QList<QPointer<QWindow>> m_exposing;
};

} // namespace

void install()
{
    installApplicationFilterOnce<Watcher>();
}

QRect centredOnScreen(const QSize& size, const QRect& available)
{
    const QSize bounded = size.boundedTo(available.size());
    return QRect(available.left() + (available.width() - bounded.width()) / 2,
        available.top() + (available.height() - bounded.height()) / 2, bounded.width(), bounded.height());
}

QRect keptOnScreen(const QRect& wanted, const QRect& available)
{
    QRect kept(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    if (kept.right() > available.right())
        kept.moveRight(available.right());
    if (kept.bottom() > available.bottom())
        kept.moveBottom(available.bottom());
    // The top-left corner last: where the window must give way, its title bar stays reachable.
    if (kept.left() < available.left())
        kept.moveLeft(available.left());
    if (kept.top() < available.top())
        kept.moveTop(available.top());
    return kept;
}

QMargins frameMarginsOf(const QWidget* window)
{
    if (!hasFrame(window))
        return {};
    const QMargins told = toldMargins(window);
    if (frameTold(told))
        return told;
    const QStyle* style = window->style();
    const int border = qMax(told.left(), style->pixelMetric(QStyle::PM_DefaultFrameWidth));
    return QMargins(border, border + style->pixelMetric(QStyle::PM_TitleBarHeight), border, border);
}

QRect frameOf(const QWidget* window)
{
    if (!hasFrame(window) || frameTold(toldMargins(window)))
        return window->frameGeometry();
    // Where the window is placed is where its frame goes (QWidget::move): the frame counted reaches
    // down and to the right from there.
    const QMargins margins = frameMarginsOf(window);
    return QRect(window->pos(), window->size().grownBy(margins));
}

QRect availableAreaOf(const QWidget* window)
{
    const QScreen* screen = QGuiApplication::screenAt(frameOf(window).center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return QRect();
    QRect area = screen->availableGeometry();
    // At a fractional scale factor the window and each side of its frame come to whole device pixels
    // apiece, one more than the area's at the most (1280 x 800 at 1.5: 20 + 776 + 5 of 800): the area
    // keeps a pixel for that.
    const qreal ratio = screen->devicePixelRatio();
    if (!qFuzzyCompare(ratio, qreal(qRound(ratio))))
        area.adjust(0, 0, -1, -1);
    return area;
}

void placeCentred(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QMargins margins = frameMarginsOf(window);
    const QSize size = window->size().expandedTo(window->minimumSizeHint());
    const QRect frame = centredOnScreen(size.grownBy(margins), screen->availableGeometry());
    window->resize(frame.size().shrunkBy(margins));
    window->move(frame.topLeft());
}

void keepOnScreen(QWidget* window)
{
    install();
    fitFrame(window);
}

} // namespace WindowPlacement
