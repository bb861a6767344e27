#pragma once

#include <QSplashScreen>

namespace AboutLayer {

class AboutClientInterface;

// The start-up splash: the interface's splash picture. It may hide once SetCanHide has run (the
// layer's minimum-duration timer calls it).
class SplashAboutDialog : public QSplashScreen
{
    Q_OBJECT

public:
    explicit SplashAboutDialog(const AboutClientInterface* client);

    bool canHide() const { return m_canHide; }

signals:
    void hideAllowed();

public slots:
    void SetCanHide();

private:
    bool m_canHide = false;
};

} // namespace AboutLayer
