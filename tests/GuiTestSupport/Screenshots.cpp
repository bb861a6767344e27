#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace GuiTest {

namespace {

bool isPopup(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// The window and the popups shown over it, in global coordinates.
QRect regionToGrab(QWidget* window)
{
    QRect region = window->frameGeometry();
    const auto topLevels = QApplication::topLevelWidgets();
    for (QWidget* widget : topLevels) {
        if (widget != window && widget->isVisible() && isPopup(widget)) {
            (void)QTest::qWaitForWindowExposed(widget);
            region = region.united(widget->frameGeometry());
        }
    }
    return region;
}

// The test's own name: its program's, or the class's within a test bundle, which passes it as argv[0].
QString testProgramName()
{
    return QFileInfo(QString::fromLocal8Bit(QTest::currentAppName())).completeBaseName();
}

} // namespace

QString screenshotFolder()
{
    const QString configured = qEnvironmentVariable("TORVEX_SCREENSHOT_DIR");
    if (!configured.isEmpty())
        return configured;
    return QDir::temp().filePath(QStringLiteral("screenshots"));
}

QImage saveScreenshot(QWidget* window, const QString& name)
{
    if (!window)
        return {};
    if (!window->isVisible())
        window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    // Let pending paints and style polish reach the window system before it is read back.
    QApplication::processEvents();
    QTest::qWait(50);

    const QRect region = regionToGrab(window);
    QImage image;
    QScreen* screen = window->screen();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && screen) {
        const QPoint origin = screen->geometry().topLeft();
        image = screen->grabWindow(0, region.x() - origin.x(), region.y() - origin.y(), region.width(),
                          region.height())
                    .toImage();
    } else {
        // Offscreen there is no window system to read back: render the widget itself.
        image = window->grab().toImage();
    }
    if (image.isNull())
        return {};

    const QString folder = screenshotFolder();
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(testProgramName(), name));
    if (!image.save(file, "PNG"))
        return {};
    return image;
}

bool isSingleColour(const QImage& image)
{
    if (image.isNull())
        return true;
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

} // namespace GuiTest
