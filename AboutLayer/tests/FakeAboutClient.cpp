/*
 * Records the About layer's window callbacks in one static list, because the callbacks are plain
 * functions with no object to write to. Making a fake empties the list and registers both
 * callbacks.
 */
#include "FakeAboutClient.h"

QList<FakeAboutClient::WindowEvent> FakeAboutClient::windowEvents;

namespace {

int windowShown(WId window)
{
    FakeAboutClient::windowEvents.append({QStringLiteral("shown"), window});
    return 0;
}

int windowClosed(WId window)
{
    FakeAboutClient::windowEvents.append({QStringLiteral("closed"), window});
    return 0;
}

} // namespace

FakeAboutClient::FakeAboutClient()
{
    windowEvents.clear();
    setWindowShownCallback(windowShown);
    setWindowClosedCallback(windowClosed);
}

FakeAboutClient::~FakeAboutClient() = default;

std::string FakeAboutClient::supportInfo()
{
    ++supportInfoCount;
    return support;
}
