#include "Kitwrangler/Window/NativeParent.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace Korvane {

namespace {

// The foreign window's place on the screen. Qt 6.4 reports no geometry for a window it did not make,
// so the place is asked of the X server: a window embedded in it maps its origin to the screen, and
// a grab of the window has its size.
QRect foreignGeometry(QWindow* foreign, QScreen* screen)
{
    if (!foreign->geometry().isEmpty())
        return foreign->geometry();
    QWindow probe;
    probe.setParent(foreign);
    probe.setGeometry(0, 0, 1, 1);
    probe.create();
    const QPoint origin = probe.mapToGlobal(QPoint(0, 0));
    const QSize size = screen ? screen->grabWindow(foreign->winId()).deviceIndependentSize().toSize() : QSize();
    return QRect(origin, size);
}

} // namespace

QPoint NativeParentBoxOrigin(const QRect& parentFrame, const QRect& screenGeometry)
{
    const int x = parentFrame.left() + (parentFrame.width() - kNativeParentBoxSize) / 2;
    const int y = parentFrame.top() + (parentFrame.height() - kNativeParentBoxSize) / 2;
    if (x >= 0 && y >= 0)
        return QPoint(x, y);
    return QPoint(screenGeometry.left() + (screenGeometry.width() - kNativeParentBoxSize) / 2,
        screenGeometry.top() + (screenGeometry.height() - kNativeParentBoxSize) / 2);
}

void AttachToNativeParent(QDialog* dialog, WId handle, NativeParentPlacement placement)
{
    if (handle == 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QWindow* foreign = QWindow::fromWinId(handle);
    if (!foreign)
        return;
    static_cast<QObject*>(foreign)->setParent(dialog);
    dialog->setWindowFlag(Qt::Window);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->winId(); // the dialog's own window, so it can name its transient parent
    dialog->windowHandle()->setTransientParent(foreign);

    QScreen* screen = foreign->screen() ? foreign->screen() : QGuiApplication::primaryScreen();
    const QRect screenGeometry = screen ? screen->geometry() : QRect();
    const QPoint origin = NativeParentBoxOrigin(foreignGeometry(foreign, screen), screenGeometry);
    if (placement == NativeParentPlacement::GeometryOfBox)
        dialog->setGeometry(QRect(origin, QSize(kNativeParentBoxSize, kNativeParentBoxSize)));
    else
        dialog->move(origin);
}

} // namespace Korvane
