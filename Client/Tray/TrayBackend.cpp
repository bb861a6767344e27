#include "Client/Tray/TrayBackend.h"

#include <QIcon>
#include <QMenu>

namespace Client09 {

namespace {

// The desktop's notification area through Qt. Qt itself shows nothing where there is none.
class SystemTrayIconBackend : public TrayBackend
{
public:
    SystemTrayIconBackend()
    {
        connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayBackend::activated);
        connect(&m_icon, &QSystemTrayIcon::messageClicked, this, &TrayBackend::messageClicked);
    }

    void setIcon(const QIcon& icon) override { m_icon.setIcon(icon); }
    void setToolTip(const QString& text) override { m_icon.setToolTip(text); }
    void setContextMenu(QMenu* menu) override { m_icon.setContextMenu(menu); }
    void setVisible(bool visible) override { m_icon.setVisible(visible); }
    void showMessage(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                     int displayMs) override
    {
        m_icon.showMessage(title, text, icon, displayMs);
    }

    bool readsMarkup() const override
    {
        // Freedesktop notification servers take markup in a message's body, and Qt's own balloon
        // shows rich text; Windows and macOS show the text as it is.
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        return false;
#else
        return true;
#endif
    }

private:
    QSystemTrayIcon m_icon;
};

TrayBackend::Factory& installedBackendFactory()
{
    static TrayBackend::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<TrayBackend> TrayBackend::create()
{
    if (const Factory& factory = installedBackendFactory())
        return factory();
    return std::make_unique<SystemTrayIconBackend>();
}

void TrayBackend::setFactory(Factory factory)
{
    installedBackendFactory() = std::move(factory);
}

} // namespace Client09
