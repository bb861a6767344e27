#pragma once

// The tray's seams for tests: a notification area that records what the tray shows, and an alert
// sound that counts its plays, installed for the lifetime of a TrayFakes.
#include "Client/Tray/AlertSound.h"
#include "Client/Tray/TrayBackend.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

namespace TrayTest {

struct Balloon
{
    QString title;
    QString text;
    QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::NoIcon;
    int displayMs = 0;
};

class FakeTrayBackend : public Client09::TrayBackend
{
    Q_OBJECT

public:
    explicit FakeTrayBackend(bool readsMarkup);

    void setIcon(const QIcon& icon) override { m_icon = icon; }
    void setToolTip(const QString& text) override { m_toolTip = text; }
    void setContextMenu(QMenu* menu) override { m_menu = menu; }
    void setVisible(bool visible) override { m_visible = visible; }
    void showMessage(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                     int displayMs) override;
    bool readsMarkup() const override { return m_readsMarkup; }

    const QIcon& icon() const { return m_icon; }
    const QString& toolTip() const { return m_toolTip; }
    QMenu* menu() const { return m_menu; }
    bool isVisible() const { return m_visible; }
    const QList<Balloon>& balloons() const { return m_balloons; }
    // The texts of the balloons so far, and forgets them.
    QStringList takeTexts();

private:
    bool m_readsMarkup;
    QIcon m_icon;
    QString m_toolTip;
    QMenu* m_menu = nullptr;
    bool m_visible = false;
    QList<Balloon> m_balloons;
};

// Trays made while it lives get a FakeTrayBackend and a sound that counts plays here.
class TrayFakes
{
public:
    TrayFakes();
    ~TrayFakes();

    // Whether later backends say their desktop reads markup; false at first.
    void setReadsMarkup(bool readsMarkup) { m_readsMarkup = readsMarkup; }

    // The backend of the latest tray; null once that tray is gone.
    FakeTrayBackend* backend() const { return m_backend; }
    // Plays of every sound made so far, and the paths they were made for.
    int plays() const { return *m_plays; }
    void resetPlays() { *m_plays = 0; }
    QStringList soundPaths() const { return *m_paths; }

private:
    bool m_readsMarkup = false;
    QPointer<FakeTrayBackend> m_backend;
    std::shared_ptr<int> m_plays = std::make_shared<int>(0);
    std::shared_ptr<QStringList> m_paths = std::make_shared<QStringList>();
};

} // namespace TrayTest
