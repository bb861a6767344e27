/*
 * Ties the process to the single-instance channel: it forwards calls to the channel and passes the
 * channel's messageReceived signal on as its own. The channel is a child of this object, so Qt
 * deletes it.
 */
#include "Client/Startup/Application.h"

#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "Client/Startup/SingleInstanceChannel.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"

namespace Client09 {

Application::Application(int& argc, char** argv, const QString& applicationId)
    : QApplication(argc, argv)
    , m_channel(new SingleInstanceChannel(applicationId, this))
{
    setQuitOnLastWindowClosed(false);
    ReadableTexts::install();
    WindowPlacement::install();
    connect(m_channel, &SingleInstanceChannel::messageReceived, this, &Application::messageReceived);
}

Application::~Application() = default;

void Application::initialize()
{
    setAttribute(Qt::AA_DontShowIconsInMenus);
    GuiLib::loadApplicationStyleSheet(this);
    // Called for its effect, not its answer: it settles the role, and a process that gets the lock
    // starts to listen.
    isRunning();
}

bool Application::isRunning()
{
    return m_channel->isRunning();
}

bool Application::sendMessage(const QString& text, int timeoutMs)
{
    return m_channel->sendMessage(text, timeoutMs);
}

} // namespace Client09
