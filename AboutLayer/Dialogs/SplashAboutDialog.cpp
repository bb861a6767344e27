/*
 * Loads the splash picture at construction; SetCanHide later records and announces that it may
 * hide.
 */
#include "AboutLayer/Dialogs/SplashAboutDialog.h"

#include "AboutLayer/AboutClientInterface.h"

namespace AboutLayer {

SplashAboutDialog::SplashAboutDialog(const AboutClientInterface* client)
    : QSplashScreen(QPixmap(QString::fromStdString(client->splashFile())))
{
}

void SplashAboutDialog::SetCanHide()
{
    // Set before the signal, so a slot that asks canHide gets true.
    m_canHide = true;
    emit hideAllowed();
}

} // namespace AboutLayer
