/*
 * Runs the layer's windows from one shared state that holds the host's interface and the current
 * splash. showSplash creates the splash and starts its minimum time, finishSplash waits out the
 * rest and deletes it, and showAboutDialog runs a modal dialog that lives only for the call. The
 * interface has to be registered before either window is asked for.
 */
#include "AboutLayer/AboutLayer.h"

#include "AboutLayer/AboutClientInterface.h"
#include "AboutLayer/Dialogs/GabAboutDialog.h"
#include "AboutLayer/Dialogs/SplashAboutDialog.h"

#include <QEventLoop>
#include <QTimer>

namespace AboutLayer {

namespace {

struct LayerState
{
    AboutClientInterface* client = nullptr;
    // Owned; a plain pointer so that no splash is destroyed after the application object.
    SplashAboutDialog* splash = nullptr;
};

LayerState& state()
{
    static LayerState layer;
    return layer;
}

} // namespace

void setClientInterface(AboutClientInterface* client)
{
    state().client = client;
}

AboutClientInterface* clientInterface()
{
    return state().client;
}

void showSplash(QWidget* parent)
{
    LayerState& layer = state();
    if (!layer.client)
        return;
    // A timer still pending for the replaced splash dies with it, because the splash is the
    // timer's context object.
    delete layer.splash;
    auto* splash = new SplashAboutDialog(layer.client);
    layer.splash = splash;
    // Setting a parent without flags would clear the window flags and embed the splash in the
    // parent, so the present flags are handed back.
    if (parent)
        splash->setParent(parent, splash->windowFlags());

    const int minimumDuration = layer.client->splashMinimumDuration();
    if (minimumDuration > 0)
        QTimer::singleShot(minimumDuration, Qt::PreciseTimer, splash, &SplashAboutDialog::SetCanHide);
    else
        splash->SetCanHide();

    layer.client->notifyWindowShown(splash->winId());
    splash->show();
}

void finishSplash()
{
    LayerState& layer = state();
    SplashAboutDialog* splash = layer.splash;
    if (!splash)
        return;
    if (!splash->canHide()) {
        // The splash's own timer ends the wait; meanwhile the application repaints but takes no input.
        QEventLoop wait;
        QObject::connect(splash, &SplashAboutDialog::hideAllowed, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    splash->hide();
    // Tested again because the host may have unregistered since the splash was shown.
    if (layer.client)
        layer.client->notifyWindowClosed(splash->winId());
    layer.splash = nullptr;
    delete splash;
}

bool showAboutDialog(QWidget* parent, int startTab)
{
    AboutClientInterface* client = state().client;
    if (!client)
        return false;
    GabAboutDialog dialog(client, parent);
    dialog.selectStartTab(startTab);
    // Kept in a variable so that both notifications carry the same id.
    const WId window = dialog.winId();
    client->notifyWindowShown(window);
    const int result = dialog.exec();
    client->notifyWindowClosed(window);
    return result != 0;
}

} // namespace AboutLayer
