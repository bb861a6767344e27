#include "BasicQtGui/Widgets/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace WindowPlacement {

namespace {

void fitFrame(QWidget* window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect frame = window->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect kept = keptOnScreen(frame, screen->availableGeometry());
    if (kept == frame)
        return;
    // The frame gives up what it must; the window inside it the same.
    window->resize(window->size() - (frame.size() - kept.size()));
    window->move(kept.topLeft());
}

const QString kFitAtFirstShow = QStringLiteral("WindowPlacementFitAtFirstShow");

// Fits a window once more as it first shows, its platform window made (the offscreen platform
// knows the frame then), and again as it is first exposed (an X window manager has framed it by
// then); then it is done, so the user's own moves are never undone.
class FitAtFirstShow : public QObject
{
public:
    explicit FitAtFirstShow(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(kFitAtFirstShow);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            fitFrame(m_window);
            if (QWindow* handle = m_window->windowHandle())
                handle->installEventFilter(this);
            else
                deleteLater();
        } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose
                   && m_window->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            fitFrame(m_window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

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

void placeCentred(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    window->setGeometry(
        centredOnScreen(window->size().expandedTo(window->minimumSizeHint()), screen->availableGeometry()));
}

void keepOnScreen(QWidget* window)
{
    fitFrame(window);
    const bool fitAtShow = window->findChild<QObject*>(kFitAtFirstShow, Qt::FindDirectChildrenOnly) != nullptr;
    if (!window->testAttribute(Qt::WA_WState_Created) && !fitAtShow)
        new FitAtFirstShow(window);
}

} // namespace WindowPlacement
