#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QIcon;
class QMenu;

namespace Client09 {

// The tray's icon in the desktop's notification area, as the tray sees it: picture, tool tip,
// context menu, visibility and balloon messages, with the icon's activations and clicks on its
// balloons as signals. The system's backend wraps QSystemTrayIcon; where the desktop has no
// notification area (and on the offscreen platform) it shows nothing and signals nothing. Tests
// install a factory that makes backends of their own. Main thread.
class TrayBackend : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<TrayBackend>()>;

    // A backend for a new tray: the installed factory's, else the system's.
    static std::unique_ptr<TrayBackend> create();
    // The factory of later backends; an empty one brings back the system's.
    static void setFactory(Factory factory);

    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // The menu stays the caller's.
    virtual void setContextMenu(QMenu* menu) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void showMessage(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                             int displayMs) = 0;
    // Whether the desktop reads a balloon's text as markup, so that text from outside must be
    // escaped first.
    virtual bool readsMarkup() const = 0;

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void messageClicked();
};

} // namespace Client09
